#pragma once

#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"

namespace kwy {

// Replaces every pixel of the rectangle whose word equals `from` (all 32 bits)
// by `to`, connected or not; true when a pixel changed.
bool ReplaceWord(ViewPixels buffer, const PixelRect &bounds, PixelWord from, PixelWord to);

} // namespace kwy
