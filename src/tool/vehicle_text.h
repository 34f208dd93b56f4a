#pragma once

#include "core/model/vehicle.h"

#include <QString>

#include <cstdint>

namespace kwy::tool {

// How info and diff word a vehicle's properties.

// "0x8201 (single-ended run-coded motorized)", other bits as "+0x...".
QString FlagsText(std::uint32_t flags);

// "length 120, side height 12, width 10, front height 11", in the layer's
// pixels.
QString SizesText(const TVehicle &vehicle, int layer);

// "(3, 4, 5) (6, 7, 8)": the steam points in use.
QString SteamText(const TVehicle &vehicle);

} // namespace kwy::tool
