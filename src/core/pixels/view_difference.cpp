/*
 * Compares two pixel buffers row by row over the width and height they share, skipping equal rows
 * whole, and gathers count and bounds in the same pass that reports each place.
 */
#include "core/pixels/view_difference.h"

#include <algorithm>

namespace kwy {

ViewDifference DifferenceOf(ConstViewPixels a, ConstViewPixels b,
                            const std::function<void(int x, int y)> &each) {
  ViewDifference difference;
  const int width = std::min(a.width, b.width);
  const int height = std::min(a.height, b.height);
  for (int y = 0; y < height; ++y) {
    const PixelWord *rowA = &a.At(0, y);
    const PixelWord *rowB = &b.At(0, y);
    // Most rows of an edited view are unchanged.
    if (std::equal(rowA, rowA + width, rowB))
      continue;
    for (int x = 0; x < width; ++x) {
      if (rowA[x] == rowB[x])
        continue;
      if (difference.count++ == 0) {
        difference.bounds = {x, y, x, y};
      } else {
        difference.bounds.xMin = std::min(difference.bounds.xMin, x);
        difference.bounds.xMax = std::max(difference.bounds.xMax, x);
        // Rows come top down, so yMin keeps the first hit's row and the current row is the largest
        // yet: hits at (5,2) and (3,4) give x 3 to 5, y 2 to 4.
        difference.bounds.yMax = y;
      }
      if (each)
        each(x, y);
    }
  }
  return difference;
}

} // namespace kwy
