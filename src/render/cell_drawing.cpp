#include "render/cell_drawing.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kwy {

namespace {

QRgb *Row(QImage &image, int y) { return reinterpret_cast<QRgb *>(image.scanLine(y)); }

void SetPixel(QImage &image, int x, int y, QRgb color) {
  if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
    Row(image, y)[x] = color;
}

// The screen pixels of a range of cells, clipped to the image; empty when
// nothing of it is visible.
QRect ScreenRect(const QImage &image, const QRect &cells, int zoom) {
  const QRect screen(cells.left() * zoom, cells.top() * zoom, cells.width() * zoom,
                     cells.height() * zoom);
  return screen.intersected(image.rect());
}

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Cells converted to colours at a time: the widest view of any layer.
constexpr int MaxCellRow = 1024;

} // namespace

void DrawCells(QImage &image, PixelWord word, const QRect &cells, NightMode mode, int zoom) {
  const QRect screen = ScreenRect(image, cells, zoom);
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
      SetPixel(image, x * zoom + half, y * zoom + half, MarkerDotColor);
}

void DrawCell(QImage &image, PixelWord word, int x, int y, NightMode mode, int zoom) {
  DrawCells(image, word, QRect(x, y, 1, 1), mode, zoom);
}

void DrawDottedFrame(QImage &image, int x1, int y1, int x2, int y2, QRgb color, int zoom) {
  const int xa = std::min(x1, x2) * zoom;
  const int ya = std::min(y1, y2) * zoom;
  const int xb = (std::max(x1, x2) + 1) * zoom - 1;
  const int yb = (std::max(y1, y2) + 1) * zoom - 1;
  // Only the visible part of each line is walked, keeping the dots' phase.
  const int xFirst = xa + std::max(0, (0 - xa + 1) / 2 * 2);
  const int xLast = std::min(xb, image.width() - 1);
  for (int x = xFirst; x <= xLast; x += 2) {
    SetPixel(image, x, ya, color);
    SetPixel(image, x, yb, color);
  }
  const int yFirst = ya + std::max(0, (0 - ya + 1) / 2 * 2);
  const int yLast = std::min(yb, image.height() - 1);
  for (int y = yFirst; y <= yLast; y += 2) {
    SetPixel(image, xa, y, color);
    SetPixel(image, xb, y, color);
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
  // The cells that are in the buffer and (at least partly) in the image.
  const int first = std::max(top, 0);
  const int last =
      std::min({top + size.height, buffer.height, top + CeilDiv(image.height(), zoom)});
  const int width = std::min({size.width, buffer.width, CeilDiv(image.width(), zoom)});
  if (width <= 0)
    return;
  const int pixelWidth = std::min(width * zoom, image.width());
  const int half = zoom / 2;
  // One row of cells at one screen pixel each; widened below for larger zooms.
  std::array<QRgb, MaxCellRow> colors;
  for (int r = first; r < last; ++r) {
    const PixelWord *words = buffer.pixels + std::size_t(r) * std::size_t(buffer.width);
    const int y = (r - top) * zoom;
    QRgb *row = Row(image, y);
    for (int c0 = 0; c0 < width; c0 += MaxCellRow) {
      const int n = std::min(MaxCellRow, width - c0);
      if (zoom == 1) {
        DisplayColors(words + c0, row + c0, n, mode);
        continue;
      }
      DisplayColors(words + c0, colors.data(), n, mode);
      for (int c = 0; c < n; ++c) {
        const int x = (c0 + c) * zoom;
        std::fill(row + x, row + std::min(x + zoom, pixelWidth), colors[c]);
      }
    }
    const int rows = std::min(zoom, image.height() - y);
    for (int k = 1; k < rows; ++k)
      std::memcpy(Row(image, y + k), row, std::size_t(pixelWidth) * sizeof(QRgb));
    if (zoom < 2 || half >= rows)
      continue;
    QRgb *dotRow = Row(image, y + half);
    for (int c = 0; c < width && c * zoom + half < pixelWidth; ++c)
      if (HasMarkerDot(words[c]))
        dotRow[c * zoom + half] = MarkerDotColor;
  }
}

} // namespace kwy
