#pragma once

#include "core/scaling/pixel_grid.h"

namespace kwy {

// Scaling down by a whole factor: each block of factor x factor pixels
// becomes one. A block that reaches past the grid's edge counts only its
// pixels inside.
//
// Majority: the block's most frequent word. Transparent counts as a word, so
// a block mostly Transparent stays Transparent; a tie goes to the word met
// first, row by row from the block's top-left pixel. After Scale2x this gives
// back the original: of the four pixels a pixel becomes, at least two keep
// its word, and the two that may differ differ from each other.
PixelGrid ScaleDownMajority(const PixelGrid &in, int factor);

// Top-left: each block becomes its top-left pixel.
PixelGrid ScaleDownTopLeft(const PixelGrid &in, int factor);

} // namespace kwy
