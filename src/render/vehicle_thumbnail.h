#pragma once

#include "core/model/vehicle.h"

#include <QImage>

namespace kwy {

// The thumbnail of a vehicle in the import dialog's vehicle list: both side
// views at twice the normal scale, the right side ending 4 screen pixels left
// of the row's middle and the left side starting 4 pixels right of it, from
// the zoom 2 layer pixel for pixel when the vehicle has one, else from the
// normal layer in 2 x 2 blocks, so both have the same size. Fully transparent
// pixels are not drawn: `row` (a 32-bit image of the row's size) keeps what
// it holds there.
void DrawVehicleThumbnail(QImage &row, const TVehicle &vehicle);

} // namespace kwy
