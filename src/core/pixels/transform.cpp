#include "core/pixels/transform.h"

#include <vector>

namespace kwy {

void Transform(ViewPixels buffer, const PixelRect &rect, TransformKind kind) {
  const PixelRect r = rect.ClippedTo(buffer.width, buffer.height);
  if (r.IsEmpty())
    return;
  // Read from a scratch copy so that every pixel is taken from the state
  // before the transform.
  const std::vector<PixelWord> scratch(buffer.pixels, buffer.pixels + buffer.width * buffer.height);
  const bool flipX = kind != TransformKind::MirrorVertical;
  const bool flipY = kind != TransformKind::MirrorHorizontal;
  for (int y = r.yMin; y <= r.yMax; ++y)
    for (int x = r.xMin; x <= r.xMax; ++x) {
      const int sx = flipX ? r.xMax + r.xMin - x : x;
      const int sy = flipY ? r.yMax + r.yMin - y : y;
      buffer.At(x, y) = scratch[std::size_t(sx + sy * buffer.width)];
    }
}

} // namespace kwy
