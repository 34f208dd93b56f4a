#pragma once

#include "core/scaling/pixel_grid.h"

namespace kwy {

// Scale2x (also known as EPX): every pixel E becomes four, each taken from E
// or one of its four neighbours, so the result holds only words of the
// input, colour type and all. With B above, D left, F right and H below:
//
//     B          E0 E1
//   D E F  ->    E2 E3
//     H
//
//   if B != H and D != F:
//     E0 = D == B ? D : E      E1 = B == F ? F : E
//     E2 = D == H ? D : E      E3 = H == F ? F : E
//   else all four are E.
//
// Words are compared whole (colour and type). Outside the grid is
// Transparent, so the edge of a view is smoothed like an edge against
// Transparent inside it.
PixelGrid Scale2x(const PixelGrid &in);

} // namespace kwy
