/*
 * Doubles a grid by writing a 2 x 2 cell for each input pixel. Neighbours are read from the input,
 * never from the output, so the order of pixels does not matter.
 */
#include "core/scaling/scale2x.h"

namespace kwy {

PixelGrid Scale2x(const PixelGrid &in) {
  PixelGrid out(in.width * 2, in.height * 2);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      const PixelWord b = in.At(x, y - 1), d = in.At(x - 1, y), e = in.At(x, y),
                      f = in.At(x + 1, y), h = in.At(x, y + 1);
      // With b and d X and the rest Y, only the top-left pixel becomes X.
      const bool smooth = b != h && d != f;
      out.Set(2 * x, 2 * y, smooth && d == b ? d : e);
      out.Set(2 * x + 1, 2 * y, smooth && b == f ? f : e);
      out.Set(2 * x, 2 * y + 1, smooth && d == h ? d : e);
      out.Set(2 * x + 1, 2 * y + 1, smooth && h == f ? f : e);
    }
  return out;
}

} // namespace kwy
