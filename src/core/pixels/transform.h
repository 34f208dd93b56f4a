#pragma once

#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"

namespace kwy {

enum class TransformKind { MirrorHorizontal = 1, MirrorVertical = 2, Rotate = 3 };

// Mirrors or turns (by 180 degrees) the pixels inside the rectangle.
void Transform(ViewPixels buffer, const PixelRect &rect, TransformKind kind);

} // namespace kwy
