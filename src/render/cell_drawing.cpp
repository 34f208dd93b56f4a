#include "render/cell_drawing.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kwy {

namespace {

QRgb *Row(QImage &image, int y) { return reinterpret_cast<QRgb *>(image.scanLine(y)); }

// Sets the picture's pixel (x, y), where it lies in the image.
void SetPixel(QImage &image, QPoint origin, int x, int y, QRgb color) {
  x -= origin.x();
  y -= origin.y();
  if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
    Row(image, y)[x] = color;
}

// The image's part of the picture, in the picture's pixels.
QRect Shown(const QImage &image, QPoint origin) { return QRect(origin, image.size()); }

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// The first pixel from `from` on of the dots that start at `first`, every
// second pixel.
int FirstDot(int first, int from) { return first + std::max(0, (from - first + 1) / 2 * 2); }

// Cells converted to colours at a time: the widest view of any layer.
constexpr int MaxCellRow = 1024;

} // namespace

void DrawCells(QImage &image, QPoint origin, PixelWord word, const QRect &cells, NightMode mode,
               int zoom) {
  const QRect screen =
      QRect(cells.left() * zoom, cells.top() * zoom, cells.width() * zoom, cells.height() * zoom)
          .intersected(Shown(image, origin))
          .translated(-origin);
  if (screen.isEmpty())
    return;
  const QRgb color = DisplayColor(word, mode);
  for (int y = screen.top(); y <= screen.bottom(); ++y) {
    QRgb *row = Row(image, y);
    std::fill(row + screen.left(), row + screen.right() + 1, color);
  }
  if (zoom < 2 || !HasMarkerDot(word))
    return;
  const int half = zoom / 2;
  for (int y = cells.top(); y <= cells.bottom(); ++y)
    for (int x = cells.left(); x <= cells.right(); ++x)
      SetPixel(image, origin, x * zoom + half, y * zoom + half, MarkerDotColor);
}

void DrawCells(QImage &image, PixelWord word, const QRect &cells, NightMode mode, int zoom) {
  DrawCells(image, QPoint(), word, cells, mode, zoom);
}

void DrawCell(QImage &image, QPoint origin, PixelWord word, int x, int y, NightMode mode,
              int zoom) {
  DrawCells(image, origin, word, QRect(x, y, 1, 1), mode, zoom);
}

void DrawCell(QImage &image, PixelWord word, int x, int y, NightMode mode, int zoom) {
  DrawCell(image, QPoint(), word, x, y, mode, zoom);
}

void DrawDottedFrame(QImage &image, QPoint origin, int x1, int y1, int x2, int y2, QRgb color,
                     int zoom) {
  const int xa = std::min(x1, x2) * zoom;
  const int ya = std::min(y1, y2) * zoom;
  const int xb = (std::max(x1, x2) + 1) * zoom - 1;
  const int yb = (std::max(y1, y2) + 1) * zoom - 1;
  // Only the part of each line in the image is walked, keeping the dots'
  // phase.
  const QRect shown = Shown(image, origin);
  for (int x = FirstDot(xa, std::max(shown.left(), 0)); x <= std::min(xb, shown.right()); x += 2) {
    SetPixel(image, origin, x, ya, color);
    SetPixel(image, origin, x, yb, color);
  }
  for (int y = FirstDot(ya, std::max(shown.top(), 0)); y <= std::min(yb, shown.bottom()); y += 2) {
    SetPixel(image, origin, xa, y, color);
    SetPixel(image, origin, xb, y, color);
  }
}

void DrawDottedFrame(QImage &image, int x1, int y1, int x2, int y2, QRgb color, int zoom) {
  DrawDottedFrame(image, QPoint(), x1, y1, x2, y2, color, zoom);
}

namespace {

// The rows of an image from one detach: scanLine() checks whether the image
// is shared for every row it gives.
class ImageRows {
public:
  explicit ImageRows(QImage &image) : bits_(image.bits()), stride_(image.bytesPerLine()) {}
  QRgb *operator[](int y) const { return reinterpret_cast<QRgb *>(bits_ + y * stride_); }

private:
  uchar *bits_;
  qsizetype stride_;
};

// The screen pixels [0, width) of a row of cells `zoom` pixels wide whose
// first pixel is `x` (at most 0, the cell `colors[0]` partly left of the
// row): each colour `zoom` times. Zoom a constant, so that each cell is a
// few stores.
template <int Zoom> void WidenCells(const QRgb *colors, int x, int width, QRgb *row) {
  if (x < 0) {
    std::fill(row, row + std::min(x + Zoom, width), *colors++);
    x += Zoom;
  }
  for (; x + Zoom <= width; x += Zoom)
    std::fill_n(row + x, Zoom, *colors++);
  if (x < width)
    std::fill(row + x, row + width, *colors);
}

void WidenCells(const QRgb *colors, int x, int width, QRgb *row, int zoom) {
  switch (zoom) {
  case 2: return WidenCells<2>(colors, x, width, row);
  case 3: return WidenCells<3>(colors, x, width, row);
  case 4: return WidenCells<4>(colors, x, width, row);
  case 5: return WidenCells<5>(colors, x, width, row);
  case 6: return WidenCells<6>(colors, x, width, row);
  case 7: return WidenCells<7>(colors, x, width, row);
  case 8: return WidenCells<8>(colors, x, width, row);
  }
  for (; x < width; x += zoom)
    std::fill(row + std::max(x, 0), row + std::min(x + zoom, width), *colors++);
}

// Sets the marker dots of the cells [first, last] of a row at `dotX` + c·zoom
// in the row. Most words carry none: eight at a time are passed over when
// none of them does.
void DrawMarkerDots(const PixelWord *words, int first, int last, int dotX, int zoom, int width,
                    QRgb *row) {
  constexpr int Group = 8;
  for (int c0 = first; c0 <= last; c0 += Group) {
    const int end = std::min(c0 + Group, last + 1);
    PixelWord any = 0;
    for (int c = c0; c < end; ++c)
      any |= words[c];
    if (!HasMarkerDot(any))
      continue;
    for (int c = c0; c < end; ++c) {
      const int x = dotX + c * zoom;
      if (x >= 0 && x < width && HasMarkerDot(words[c]))
        row[x] = MarkerDotColor;
    }
  }
}

} // namespace

void DrawBufferCells(QImage &image, QPoint origin, ConstViewPixels buffer, int top, ViewSize size,
                     NightMode mode, int zoom) {
  // The cells in the buffer, the picture's pixels they cover and the part of
  // those the image holds.
  const int cells = std::min(size.width, buffer.width);
  const int rowsEnd = std::min(top + size.height, buffer.height);
  const int ox = origin.x(), oy = origin.y();
  const int pixelWidth = std::min(cells * zoom - ox, image.width());
  if (cells <= 0 || pixelWidth <= 0 || ox < 0 || oy < 0)
    return;
  const int firstCell = ox / zoom;
  const int lastCell = (ox + pixelWidth - 1) / zoom;
  const int half = zoom / 2;
  const std::size_t rowBytes = std::size_t(pixelWidth) * sizeof(QRgb);
  const ImageRows rows(image);
  // One row of cells at one screen pixel each; widened below for larger zooms.
  std::array<QRgb, MaxCellRow> colors;
  const int firstRow = std::max(oy / zoom, -top);
  const int lastRow = std::min(CeilDiv(oy + image.height(), zoom), rowsEnd - top);
  // The words of the cell row above when all its screen rows are in the
  // image: a row of the same words (drawn views have many) is a copy of it.
  const PixelWord *above = nullptr;
  for (int cellRow = firstRow; cellRow < lastRow; ++cellRow) {
    const PixelWord *words = buffer.pixels + std::size_t(cellRow + top) * std::size_t(buffer.width);
    const int y = std::max(cellRow * zoom, oy) - oy;
    const int yEnd = std::min((cellRow + 1) * zoom, oy + image.height()) - oy;
    QRgb *row = rows[y];
    if (zoom == 1) {
      // Stretches of a row the same as above take their colours from there.
      if (above)
        DisplayColorsBelow(words + firstCell, above + firstCell, rows[y - 1], row,
                           lastCell + 1 - firstCell, mode);
      else
        DisplayColors(words + firstCell, row, lastCell + 1 - firstCell, mode);
      above = words;
      continue;
    }
    if (above && std::equal(words + firstCell, words + lastCell + 1, above + firstCell)) {
      for (int k = y; k < yEnd; ++k)
        std::memcpy(rows[k], rows[k - zoom], rowBytes);
      continue;
    }
    above = cellRow * zoom >= oy ? words : nullptr;
    for (int c0 = firstCell; c0 <= lastCell; c0 += MaxCellRow) {
      const int n = std::min(MaxCellRow, lastCell + 1 - c0);
      DisplayColors(words + c0, colors.data(), n, mode);
      const int x = c0 * zoom - ox;
      WidenCells(colors.data(), x, std::min(x + n * zoom, pixelWidth), row, zoom);
    }
    for (int k = y + 1; k < yEnd; ++k)
      std::memcpy(rows[k], row, rowBytes);
    const int dotY = cellRow * zoom + half - oy;
    if (zoom >= 2 && dotY >= y && dotY < yEnd)
      DrawMarkerDots(words, firstCell, lastCell, half - ox, zoom, pixelWidth, rows[dotY]);
  }
}

void DrawTwoToneFrame(QImage &image, int x1, int y1, int x2, int y2, QRgb dots, QRgb between,
                      int zoom) {
  DrawTwoToneFrame(image, QPoint(), x1, y1, x2, y2, dots, between, zoom);
}

void DrawTwoToneFrame(QImage &image, QPoint origin, int x1, int y1, int x2, int y2, QRgb dots,
                      QRgb between, int zoom) {
  // The frame's screen pixels, and the part of them the image holds.
  const QRect frame(QPoint(std::min(x1, x2) * zoom, std::min(y1, y2) * zoom),
                    QPoint((std::max(x1, x2) + 1) * zoom - 1, (std::max(y1, y2) + 1) * zoom - 1));
  const QRect shown = frame.intersected(QRect(origin, image.size()));
  // The dots where DrawDottedFrame lays them: every second pixel of each
  // line from the top-left corner, a corner a dot when either line has one.
  const auto color = [&](int x, int y) {
    const bool row = y == frame.top() || y == frame.bottom();
    const bool column = x == frame.left() || x == frame.right();
    const bool dot = (row && (x - frame.left()) % 2 == 0) || (column && (y - frame.top()) % 2 == 0);
    return dot ? dots : between;
  };
  for (int y = shown.top(); y <= shown.bottom(); ++y) {
    QRgb *row = Row(image, y - origin.y());
    const bool edge = y == frame.top() || y == frame.bottom();
    const int step = edge ? 1 : std::max(frame.width() - 1, 1);
    for (int x = edge ? shown.left() : frame.left(); x <= shown.right(); x += step)
      if (x >= shown.left())
        row[x - origin.x()] = color(x, y);
  }
}

namespace {

// The shade of a grid line over a colour: two fifths of the way towards
// black, or towards white where the colour is dark.
QRgb GridShade(QRgb color) {
  const int target = qGray(color) < 96 ? 255 : 0;
  const auto mix = [target](int c) { return c + (target - c) * 2 / 5; };
  return qRgb(mix(qRed(color)), mix(qGreen(color)), mix(qBlue(color)));
}

} // namespace

void DrawPixelGrid(QImage &image, int zoom) { DrawPixelGrid(image, QPoint(), zoom); }

void DrawPixelGrid(QImage &image, QPoint origin, int zoom) {
  if (zoom < PixelGridMinZoom)
    return;
  for (int y = 0; y < image.height(); ++y) {
    QRgb *row = Row(image, y);
    if ((y + origin.y()) % zoom == 0) {
      for (int x = 0; x < image.width(); ++x)
        row[x] = GridShade(row[x]);
      continue;
    }
    // The first column of a cell at or after the image's left edge.
    for (int x = (zoom - origin.x() % zoom) % zoom; x < image.width(); x += zoom)
      row[x] = GridShade(row[x]);
  }
}

void DrawBufferCells(QImage &image, ConstViewPixels buffer, int top, ViewSize size, NightMode mode,
                     int zoom) {
  DrawBufferCells(image, QPoint(), buffer, top, size, mode, zoom);
}

} // namespace kwy
