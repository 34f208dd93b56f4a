#pragma once

#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"

#include <functional>

namespace kwy {

// Where two buffers of one view differ: how many words, and the smallest
// rectangle that holds them (empty when none), in buffer coordinates.
struct ViewDifference {
  int count = 0;
  PixelRect bounds;
};

// Compares two buffers of the same view and layer (of one size) word by
// word; `each`, when given, is told every differing place.
ViewDifference DifferenceOf(ConstViewPixels a, ConstViewPixels b,
                            const std::function<void(int x, int y)> &each = {});

} // namespace kwy
