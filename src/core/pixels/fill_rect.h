#pragma once

#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"

namespace kwy {

// Sets every pixel of the rectangle (a filled rectangle, both corners
// included); true when a pixel changed.
bool FillRect(ViewPixels buffer, const PixelRect &rect, PixelWord word);

} // namespace kwy
