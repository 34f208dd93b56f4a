#pragma once

#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"

namespace kwy {

// Fills, with `to`, the area 4-connected to (x, y) through pixels of the word
// at (x, y), inside `bounds`. Nothing happens when (x, y) lies outside the
// bounds or already holds `to`; true when a pixel changed.
bool FloodFill(ViewPixels buffer, const PixelRect &bounds, int x, int y, PixelWord to);

} // namespace kwy
