/*
 * Draws a small arrow in one of four directions from a single piece of pixel art. paintEvent walks
 * over the pixels ArrowSize spans and asks ArrowPixel about each; that maps the pixel back into
 * the left-pointing art, where LeftPixel looks it up.
 */
#include "ui/pictures/arrow_picture.h"

#include <QPainter>

namespace kwy {
namespace {

// The arrow pointing left; the other three are turned or mirrored from it.
constexpr int ArtWidth = 7;
constexpr int ArtHeight = 6;
const char *const LeftArrow[ArtHeight] = {
    "..X....", //
    ".XX....", //
    "XXXXXXX", //
    "XXXXXXX", //
    ".XX....", //
    "..X....", //
};

bool LeftPixel(int x, int y) {
  return x >= 0 && y >= 0 && x < ArtWidth && y < ArtHeight && LeftArrow[y][x] == 'X';
}

} // namespace

ArrowPicture::ArrowPicture(ArrowDirection direction, QWidget *parent)
    : QWidget(parent), direction_(direction) {
  setAttribute(Qt::WA_TranslucentBackground);
}

QSize ArrowPicture::ArrowSize() const {
  const bool across = direction_ == ArrowDirection::Left || direction_ == ArrowDirection::Right;
  return across ? QSize(ArtWidth, ArtHeight) : QSize(ArtHeight, ArtWidth);
}

bool ArrowPicture::ArrowPixel(int x, int y) const {
  switch (direction_) {
  case ArrowDirection::Left: return LeftPixel(x, y);
  case ArrowDirection::Right: return LeftPixel(ArtWidth - 1 - x, y);
  // Swapping x and y lays the art on its side: the tip at art pixel (0, 2) shows at (2, 0), in the
  // top row.
  case ArrowDirection::Up: return LeftPixel(y, x);
  // Here y = 6 reads art column 7 - 1 - 6 = 0, so the tip lands in the bottom row.
  case ArrowDirection::Down: return LeftPixel(ArtWidth - 1 - y, x);
  }
  return false;
}

void ArrowPicture::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // Whole logical pixels: at any device pixel ratio each one is a sharp square.
  const QSize size = ArrowSize();
  const int left = (width() - size.width()) / 2;
  const int top = (height() - size.height()) / 2;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      if (ArrowPixel(x, y))
        painter.fillRect(left + x, top + y, 1, 1, Qt::black);
}

} // namespace kwy
