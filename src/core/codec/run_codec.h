#pragma once

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/model/vehicle.h"

namespace kwy {

// The run encoding of a layer's graphics: the extents of the present views in
// ascending order, as 32-bit words in stored order (red and blue exchanged).
//
//   top byte != 0xC0                one pixel of this value
//   0xC0, bit 16 set                n + 2 pixels Transparent (n = bits 0-7)
//   0xC0, bit 16 clear              n + 2 pixels of the value in the next word
//
// The extended reading of the same control words repeats a pattern r + 2
// times (r = bits 0-7, m = bits 8-15): with bit 16 one Transparent pixel; with
// bit 18 one pixel of stored value 0x80000100 + m; otherwise the next
// min(m + 1, 4) words. Roof views are scanned column by column, the others row
// by row; no run crosses from one view into the next.

// How control words are read: the plain form, or the extended form of newer
// documents.
enum class RunReading { Plain, Extended };

// Words of a control word.
inline constexpr std::uint32_t RunControl = 0xC0000000u;
inline constexpr std::uint32_t RunTransparentBit = 0x10000u;
inline constexpr std::uint32_t RunPatternWordBit = 0x40000u;
inline constexpr int MaxRunLength = 256;

// Whether a stored word is a run's control word rather than a literal pixel.
constexpr bool IsRunControl(std::uint32_t word) { return (word >> 24) == (RunControl >> 24); }

// Writes the layer's graphics, encoded from its pixels; a layer not made yet
// is decoded for the while without keeping its pixels.
void WriteRunGraphics(ByteWriter &out, const TVehicle &vehicle, int layer);

// Reads into the present layer's buffers; pixels outside the extents keep
// their values. Returns false, having placed nothing of the view in progress,
// when the data ends inside the graphics or when the vehicle's sizes would put
// an extent outside its buffer (then nothing is read).
bool ReadRunGraphics(ByteReader &in, TVehicle &vehicle, int layer, RunReading reading);

// Takes the graphics at the reader's position as the stored form of the
// present layer, decoded on first access: it finds where they end and refuses
// what ReadRunGraphics refuses, with the reader failed, without making any
// pixels. A layer that is not blank has pixels outside the extents to keep,
// so it is read at once as ReadRunGraphics reads it.
bool StoreRunGraphics(ByteReader &in, TVehicle &vehicle, int layer, RunReading reading);

} // namespace kwy
