#include "ui/editor/view_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kwy {

ViewBox::ViewBox(int tag, const QString &name, QWidget *parent) : QWidget(parent), tag_(tag) {
  setObjectName(name);
  setAccessibleName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
}

void ViewBox::showImage(QImage &image, const QRect &changed) {
  image_.swap(image);
  // Image pixels are device-independent pixels, whatever the screen.
  image_.setDevicePixelRatio(1.0);
  if (size() != image_.size()) {
    resize(image_.size());
    repaint();
  } else if (changed.isNull()) {
    repaint();
  } else {
    // The whole image is current; only the part that differs from the last
    // one is copied to the screen.
    repaint(changed);
  }
}

void ViewBox::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (image_.isNull())
    return;
  // One copy of the whole image; at a device pixel ratio above 1 every pixel
  // is scaled without smoothing into a sharp square.
  painter.drawImage(QRect(QPoint(0, 0), image_.size()), image_);
}

ViewMouseEvent ViewBox::Describe(const QMouseEvent &event, Qt::MouseButton button) const {
  return ViewMouseEvent{tag_, button, event.buttons(), event.modifiers(),
                        event.position().toPoint()};
}

void ViewBox::mousePressEvent(QMouseEvent *event) {
  emit mousePressed(Describe(*event, event->button()));
}

void ViewBox::mouseMoveEvent(QMouseEvent *event) {
  emit mouseMoved(Describe(*event, Qt::NoButton));
}

void ViewBox::mouseReleaseEvent(QMouseEvent *event) {
  emit mouseReleased(Describe(*event, event->button()));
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
    emit zoomWheel(tag_, event->position().toPoint(), steps);
  event->accept();
}

void ViewBox::leaveEvent(QEvent *event) {
  emit pointerLeft(tag_);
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
  emit arrowPressed(tag_, step);
  event->accept();
}

} // namespace kwy
