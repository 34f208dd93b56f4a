/*
 * Swaps one word for another throughout the clipped bounds, whether or not the matching pixels
 * touch.
 */
#include "core/pixels/replace_word.h"

namespace kwy {

bool ReplaceWord(ViewPixels buffer, const PixelRect &bounds, PixelWord from, PixelWord to) {
  // Without this, matches would be reported as changes though no pixel differs.
  if (from == to)
    return false;
  const PixelRect r = bounds.ClippedTo(buffer.width, buffer.height);
  bool changed = false;
  for (int y = r.yMin; y <= r.yMax; ++y) {
    PixelWord *row = &buffer.At(0, y);
    for (int x = r.xMin; x <= r.xMax; ++x)
      if (row[x] == from) {
        row[x] = to;
        changed = true;
      }
  }
  return changed;
}

} // namespace kwy
