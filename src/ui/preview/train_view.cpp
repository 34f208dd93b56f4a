/*
 * Paints a train picture at its own size on the panel colour. SetPicture keeps a copy and resizes
 * the widget to it; paintEvent then renders just the exposed rectangle into a tile and draws that
 * in place.
 */
#include "ui/preview/train_view.h"

#include "render/view_boxes.h"

#include <QPaintEvent>
#include <QPainter>

#include <new>

namespace kwy {

TrainView::TrainView(QWidget *parent) : QWidget(parent) {
  setObjectName("TrainBox");
  setAccessibleName("TrainBox");
  // Qt does not clear the widget under this attribute, so paintEvent has to fill the whole exposed
  // area before any early return.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor TrainView::Background() {
  return QColor::fromRgb(DisplayPanelColors(DisplayNormal, 0).left);
}

void TrainView::SetPicture(const TrainPicture &picture) {
  picture_ = picture;
  resize(sizeHint());
  update();
}

QSize TrainView::sizeHint() const {
  return picture_ && !picture_->Empty() ? picture_->Size() : QSize(1, 1);
}

void TrainView::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.fillRect(area, Background());
  if (!picture_ || picture_->Empty())
    return;
  QImage tile(area.size(), QImage::Format_ARGB32_Premultiplied);
  if (tile.isNull())
    return;
  try {
    picture_->PaintArea(tile, area.topLeft());
  } catch (const std::bad_alloc &) {
    return; // the layers could not be made: the panel colour stays
  }
  painter.drawImage(area.topLeft(), tile);
}

} // namespace kwy
