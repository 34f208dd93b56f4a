#pragma once

#include "core/model/vehicle.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kwy {

// Which zoom graphics a vehicle of the catalogue is inserted with: the
// standard ones read from the archives, or per scale the alternative file of
// the installation's zoom2 folder.
struct ZoomChoice {
  bool alternative2 = false;
  bool alternative4 = false;
};

// The vehicle Insert puts into a fleet: a copy of catalogue vehicle `source`
// of set `set`. A chosen alternative always replaces the standard layer of
// its scale, and leaves the copy without that layer when its file is missing
// or refused.
std::unique_ptr<TVehicle> ImportCopy(const TVehicle &source, const QString &folder,
                                     std::uint16_t set, ZoomChoice choice);

} // namespace kwy
