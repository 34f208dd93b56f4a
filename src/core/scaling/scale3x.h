#pragma once

#include "core/scaling/pixel_grid.h"

namespace kwy {

// Scale3x: every pixel E becomes nine, each taken from E or a neighbour, so
// the result holds only words of the input. With its eight neighbours:
//
//   A B C         E0 E1 E2
//   D E F   ->    E3 E4 E5
//   G H I         E6 E7 E8
//
//   if B != H and D != F:
//     E0 = D == B ? D : E
//     E1 = (D == B && E != C) || (B == F && E != A) ? B : E
//     E2 = B == F ? F : E
//     E3 = (D == B && E != G) || (D == H && E != A) ? D : E
//     E4 = E
//     E5 = (B == F && E != I) || (H == F && E != C) ? F : E
//     E6 = D == H ? D : E
//     E7 = (D == H && E != I) || (H == F && E != G) ? H : E
//     E8 = H == F ? F : E
//   else all nine are E.
//
// Outside the grid is Transparent, as for Scale2x.
PixelGrid Scale3x(const PixelGrid &in);

} // namespace kwy
