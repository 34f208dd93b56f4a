#pragma once

#include "core/model/vehicle.h"

namespace kwy::fuzz {

// Vehicles with every layer, kept between inputs: allocating a zoom 4 layer
// for each input would cost more than what the input is read for. A target
// compares only what an input sets.
inline TVehicle &KeptVehicle(int which = 0) {
  static TVehicle vehicles[2];
  TVehicle &v = vehicles[which];
  v.CreateLayer(LayerZoom2);
  v.CreateLayer(LayerZoom4);
  return v;
}

} // namespace kwy::fuzz
