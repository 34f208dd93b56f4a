/*
 * Paints a fixed-size colour swatch and reports mouse presses on it by a signal; the colour
 * changes only through SetColor.
 */
#include "ui/editor/color_shape.h"

#include <QMouseEvent>
#include <QPainter>

namespace kwy {

ColorShape::ColorShape(const QString &name, QWidget *parent) : QWidget(parent) {
  setObjectName(name);
  setAccessibleName(name);
  setFixedSize(ShapeWidth, ShapeHeight);
  setCursor(Qt::PointingHandCursor);
}

void ColorShape::SetColor(const QColor &color) {
  if (color == color_)
    return;
  color_ = color;
  update();
}

void ColorShape::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // The second fill leaves one pixel of black on each side, so 47 by 23 pixels show the colour.
  painter.fillRect(rect(), Qt::black);
  painter.fillRect(rect().adjusted(1, 1, -1, -1), color_);
}

void ColorShape::mousePressEvent(QMouseEvent *event) {
  event->accept();
  emit Pressed();
}

} // namespace kwy
