#pragma once

#include <QSize>
#include <QWidget>

namespace kwy {

enum class ArrowDirection { Left, Right, Up, Down };

// The small black arrow beside a view of the editor, telling which way the
// vehicle's front points: 7 x 6 pixels for left and right, 6 x 7 for up and
// down, on a transparent background, centred in the widget.
class ArrowPicture : public QWidget {
public:
  explicit ArrowPicture(ArrowDirection direction, QWidget *parent = nullptr);

  ArrowDirection Direction() const { return direction_; }
  // The size of the arrow itself in pixels.
  QSize ArrowSize() const;
  // Whether pixel (x, y) of the arrow is black.
  bool ArrowPixel(int x, int y) const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  ArrowDirection direction_;
};

} // namespace kwy
