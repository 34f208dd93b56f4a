#pragma once

#include <algorithm>

namespace kwy {

// An inclusive rectangle of buffer coordinates: both corners belong to it.
struct PixelRect {
  int xMin = 0;
  int yMin = 0;
  int xMax = -1;
  int yMax = -1;

  static PixelRect Spanning(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  }
  int Width() const { return xMax - xMin + 1; }
  int Height() const { return yMax - yMin + 1; }
  bool IsEmpty() const { return xMax < xMin || yMax < yMin; }
  bool Contains(int x, int y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
  // The part that lies inside a buffer of width x height.
  PixelRect ClippedTo(int width, int height) const {
    return {std::max(xMin, 0), std::max(yMin, 0), std::min(xMax, width - 1),
            std::min(yMax, height - 1)};
  }
  bool operator==(const PixelRect &) const = default;
};

} // namespace kwy
