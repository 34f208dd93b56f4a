/*
 * Fills a clipped rectangle row by row, comparing each row before overwriting it until a
 * difference is found.
 */
#include "core/pixels/fill_rect.h"

#include <algorithm>

namespace kwy {

bool FillRect(ViewPixels buffer, const PixelRect &rect, PixelWord word) {
  const PixelRect r = rect.ClippedTo(buffer.width, buffer.height);
  // Zero replaces a negative width, so row + width cannot fall before row.
  const int width = std::max(r.Width(), 0);
  bool changed = false;
  for (int y = r.yMin; y <= r.yMax; ++y) {
    PixelWord *row = &buffer.At(r.xMin, y);
    changed = changed || std::any_of(row, row + width, [word](PixelWord w) { return w != word; });
    std::fill_n(row, width, word);
  }
  return changed;
}

} // namespace kwy
