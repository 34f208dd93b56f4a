#pragma once

#include "core/import/catalogue.h"
#include "core/model/vehicle.h"

#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <vector>

namespace kwy {

// The game's standard zoom archives kolp.fz2 and kolp.fz4, little-endian:
//
//   header      any bytes up to and including the first 0x1A
//   signature   "FZX" and the scale digit
//   index       32-bit key words, 0 ends it; bits 4-19 are the set number,
//               bits 0-3 the vehicle's number in the set. A key word in use is
//               followed by an int32 distance: its record starts that many
//               bytes after the distance word.
//   record      int32 key (the key word again), two int32 (not used), then a
//               zoom record of the archive's scale
//
// The index is scanned one word at a time: a word of another set, or of a
// vehicle not in the list, consumes only itself.

// Reads the zoom layer `layer` (zoom 2 from kolp.fz2, zoom 4 from kolp.fz4) of
// the vehicles of set `set` out of an archive, matching each key word's
// vehicle number against the first vehicle of that Number. The scan ends at a
// word 0, at the end of the data, or once as many records were read as there
// are vehicles. A record the zoom reader refuses leaves that vehicle without
// the layer. False when the data is not an archive of that scale.
bool ReadStandardZoom(QByteArrayView archive, std::uint16_t set, int layer,
                      const std::vector<std::unique_ptr<TVehicle>> &vehicles,
                      const CatalogueProgress &progress = {});

} // namespace kwy
