/*
 * Triples a grid by writing a 3 x 3 cell for each input pixel, with neighbours read only from the
 * unchanged input.
 */
#include "core/scaling/scale3x.h"

namespace kwy {

PixelGrid Scale3x(const PixelGrid &in) {
  PixelGrid out(in.width * 3, in.height * 3);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      const PixelWord a = in.At(x - 1, y - 1), b = in.At(x, y - 1), c = in.At(x + 1, y - 1);
      const PixelWord d = in.At(x - 1, y), e = in.At(x, y), f = in.At(x + 1, y);
      const PixelWord g = in.At(x - 1, y + 1), h = in.At(x, y + 1), i = in.At(x + 1, y + 1);
      PixelWord cell[9] = {e, e, e, e, e, e, e, e, e};
      if (b != h && d != f) {
        cell[0] = d == b ? d : e;
        // An edge pixel also needs e to differ from a corner: with b and d X and e Y, the top
        // middle becomes X only if c is not Y.
        cell[1] = (d == b && e != c) || (b == f && e != a) ? b : e;
        cell[2] = b == f ? f : e;
        cell[3] = (d == b && e != g) || (d == h && e != a) ? d : e;
        cell[5] = (b == f && e != i) || (h == f && e != c) ? f : e;
        cell[6] = d == h ? d : e;
        cell[7] = (d == h && e != i) || (h == f && e != g) ? h : e;
        cell[8] = h == f ? f : e;
      }
      // k counts row by row: 5 is column 2, row 1.
      for (int k = 0; k < 9; ++k)
        out.Set(3 * x + k % 3, 3 * y + k / 3, cell[k]);
    }
  return out;
}

} // namespace kwy
