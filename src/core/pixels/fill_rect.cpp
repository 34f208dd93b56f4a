#include "core/pixels/fill_rect.h"

#include <algorithm>

namespace kwy {

void FillRect(ViewPixels buffer, const PixelRect &rect, PixelWord word) {
  const PixelRect r = rect.ClippedTo(buffer.width, buffer.height);
  for (int y = r.yMin; y <= r.yMax; ++y)
    std::fill_n(&buffer.At(r.xMin, y), std::max(r.Width(), 0), word);
}

} // namespace kwy
