#include "ui/editor/view_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace kwy {

namespace {

// Pixels of the tile a paint is made in: 512 KB, a few rows of the widest
// box at the largest zoom.
constexpr int TilePixels = 128 * 1024;

// The memory of the tiles, shared by every box: boxes paint one at a time.
std::vector<QRgb> &TileMemory() {
  static std::vector<QRgb> memory(TilePixels);
  return memory;
}

// A tile of `size` (at most TilePixels) over the shared memory.
QImage Tile(QSize size) {
  return QImage(reinterpret_cast<uchar *>(TileMemory().data()), size.width(), size.height(),
                qsizetype(size.width()) * qsizetype(sizeof(QRgb)), QImage::Format_RGB32);
}

} // namespace

ViewBox::ViewBox(int tag, const QString &name, BoxPicture &picture, QWidget *parent)
    : QWidget(parent), tag_(tag), picture_(picture) {
  setObjectName(name);
  setAccessibleName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
}

QImage ViewBox::Image() const {
  const QSize size = picture_.PictureSize(tag_);
  if (size.isEmpty())
    return QImage();
  QImage whole(size, QImage::Format_RGB32);
  picture_.PaintPicture(tag_, whole, QPoint());
  return whole;
}

void ViewBox::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect picture(QPoint(0, 0), picture_.PictureSize(tag_));
  // Beyond the picture, which the box's size matches once arranged.
  for (const QRect &rect : event->region() - picture)
    painter.fillRect(rect, palette().window());
  for (const QRect &area : event->region() & picture) {
    // Whole rows of the area at a time, as many as a tile holds (a row of
    // the widest box at the largest zoom is 8192 pixels).
    const int rows = std::max(1, TilePixels / area.width());
    for (int y = area.top(); y <= area.bottom(); y += rows) {
      const QRect part(area.left(), y, area.width(), std::min(rows, area.bottom() + 1 - y));
      QImage tile = Tile(part.size());
      picture_.PaintPicture(tag_, tile, part.topLeft());
      // One copy of the tile; at a device pixel ratio above 1 every pixel
      // is scaled without smoothing into a sharp square.
      painter.drawImage(part.topLeft(), tile);
    }
  }
}

ViewMouseEvent ViewBox::Describe(const QMouseEvent &event, Qt::MouseButton button) const {
  return ViewMouseEvent{tag_, button, event.buttons(), event.modifiers(),
                        event.position().toPoint()};
}

void ViewBox::mousePressEvent(QMouseEvent *event) {
  emit MousePressed(Describe(*event, event->button()));
}

void ViewBox::mouseMoveEvent(QMouseEvent *event) {
  emit MouseMoved(Describe(*event, Qt::NoButton));
}

void ViewBox::mouseReleaseEvent(QMouseEvent *event) {
  emit MouseReleased(Describe(*event, event->button()));
}

void ViewBox::wheelEvent(QWheelEvent *event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    event->ignore(); // the scroll box scrolls
    return;
  }
  // Touch pads send fractions of a notch; whole notches of 120 zoom.
  wheelRemainder_ += event->angleDelta().y();
  const int steps = wheelRemainder_ / 120;
  wheelRemainder_ -= steps * 120;
  if (steps != 0)
    emit ZoomWheel(tag_, event->position().toPoint(), steps);
  event->accept();
}

void ViewBox::leaveEvent(QEvent *event) {
  emit PointerLeft(tag_);
  QWidget::leaveEvent(event);
}

void ViewBox::keyPressEvent(QKeyEvent *event) {
  QPoint step;
  switch (event->key()) {
  case Qt::Key_Left: step = {-1, 0}; break;
  case Qt::Key_Right: step = {1, 0}; break;
  case Qt::Key_Up: step = {0, -1}; break;
  case Qt::Key_Down: step = {0, 1}; break;
  default: QWidget::keyPressEvent(event); return;
  }
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  emit ArrowPressed(tag_, step);
  event->accept();
}

} // namespace kwy
