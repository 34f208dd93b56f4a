#pragma once

#include "core/model/document.h"

#include <cstdlib>

namespace kwy::fuzz {

// What every reader must leave behind, whatever its input: sizes whose
// extents fit their buffers, strings within their limits and steam counts the
// vehicle can hold, so that editors and writers can trust the model.
inline void CheckVehicle(const TVehicle &v) {
  for (int layer = 0; layer < LayerCount; ++layer)
    if (v.LayerPresent(layer) && !v.ExtentsFit(layer))
      std::abort();
  if (v.SteamCount > MaxSteamPoints)
    std::abort();
  for (const QString &info : v.Info)
    if (info.size() > MaxInfoLength)
      std::abort();
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    if (v.ZoomText[layer].size() > MaxInfoLength ||
        (!v.ZoomPresent[layer] && !v.ZoomText[layer].isEmpty()))
      std::abort();
}

inline void CheckDocument(const TDocument &doc) {
  for (const auto &fleet : doc.Fleets) {
    if (fleet->Name.size() > MaxFleetNameLength)
      std::abort();
    for (const auto &vehicle : fleet->Vehicles)
      CheckVehicle(*vehicle);
  }
}

} // namespace kwy::fuzz
