#pragma once

#include "core/io/byte_reader.h"
#include "core/model/vehicle.h"

#include <cstdint>

namespace kwy {

// The legacy byte encoding: one palette code per pixel, each present view's
// extent row by row (roofs too), no red-blue exchange. Read only.

// The memory-order pixel word of a palette code; codes without an entry are black.
PixelWord LegacyColor(std::uint8_t code);

// Reads into the present layer's buffers. Returns false when the data ends
// inside the graphics or the sizes would put an extent outside its buffer.
bool ReadByteGraphics(ByteReader &in, TVehicle &vehicle, int layer);

// Takes the codes at the reader's position as the stored form of the present
// layer, decoded on first access, refusing what ReadByteGraphics refuses. A
// layer that is not blank is read at once as ReadByteGraphics reads it.
bool StoreByteGraphics(ByteReader &in, TVehicle &vehicle, int layer);

} // namespace kwy
