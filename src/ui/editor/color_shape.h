#pragma once

#include <QColor>
#include <QWidget>

namespace kwy {

// A colour slot's swatch: a rectangle filled with one colour in a black
// outline. Pressing any mouse button on it asks for a new colour.
class ColorShape : public QWidget {
  Q_OBJECT

public:
  static constexpr int ShapeWidth = 49;
  static constexpr int ShapeHeight = 25;

  ColorShape(const QString &name, QWidget *parent = nullptr);

  QColor Color() const { return color_; }
  void SetColor(const QColor &color);

signals:
  void Pressed();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  QColor color_ = Qt::white;
};

} // namespace kwy
