#include "core/pixels/replace_word.h"

namespace kwy {

void ReplaceWord(ViewPixels buffer, const PixelRect &bounds, PixelWord from, PixelWord to) {
  const PixelRect r = bounds.ClippedTo(buffer.width, buffer.height);
  for (int y = r.yMin; y <= r.yMax; ++y) {
    PixelWord *row = &buffer.At(0, y);
    for (int x = r.xMin; x <= r.xMax; ++x)
      if (row[x] == from)
        row[x] = to;
  }
}

} // namespace kwy
