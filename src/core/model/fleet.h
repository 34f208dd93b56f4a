#pragma once

#include "core/model/vehicle.h"

#include <QString>

#include <memory>
#include <vector>

namespace kwy {

// A named, ordered list of vehicles. The editing commands keep it at
// MaxVehiclesPerFleet vehicles; files may hold more.
struct TFleet {
  QString Name; // at most MaxFleetNameLength characters
  std::vector<std::unique_ptr<TVehicle>> Vehicles;
};

} // namespace kwy
