#pragma once

#include "core/model/vehicle.h"

#include <cstdint>

namespace kwy {

// The largest document and zoom files the readers take. A larger file is
// refused from its size before a byte of it is read, so that a sparse file of
// gigabytes or a device that never ends costs nothing; the writers never make
// a larger one, so that whatever was saved opens again.
//
// The sizes follow from the format's limits, with every part at its largest:
//
// - a layer's graphics in the run form's worst case: every pixel of its
//   sixteen views a literal word (4 bytes), and at each view's end a run cut
//   short after one pixel, which costs at most 4 words more (the extended
//   form's control word and a pattern of four words for that one pixel);
// - every text at the length the reader keeps, with its terminator (a reader
//   reads on past a longer text, but a file with one has that much less room
//   for graphics than the worst case allows, which no real file comes near);
// - every count at the largest value its field holds that the reader does not
//   refuse (255 steam points of three values each);
// - the document at the editing limits: MaxFleets fleets of
//   MaxVehiclesPerFleet vehicles. Files with more fleets or vehicles open
//   while their bytes fit: real vehicles take a small part of the worst case.
//
// That makes about 24.6 MB for a document and 2.4 MB for a zoom 4 file.

inline constexpr std::uint64_t MaxRunWordsPerViewEnd = 4;

// Bytes of one layer's graphics in the worst case.
constexpr std::uint64_t MaxGraphicsBytes(int layer) {
  return 4 * (std::uint64_t(LayerWords(layer)) + ViewCount * MaxRunWordsPerViewEnd);
}

// A zero-terminated UTF-16 text of at most `units` kept units.
constexpr std::uint64_t MaxTextBytes(int units) { return 2 * (std::uint64_t(units) + 1); }

// A vehicle in the document: its five information strings in the fleet block,
// and its record: number, length, three sizes, flags, two extension words,
// the steam count and 255 x 3 steam values, then the normal layer.
inline constexpr std::uint64_t MaxStoredSteamValues = 3 * 255;
inline constexpr std::uint64_t MaxDocumentVehicleBytes =
    InfoCount * MaxTextBytes(MaxInfoLength) + 1 + 4 * 2 + 4 + 2 * 2 + 1 + 2 * MaxStoredSteamValues +
    MaxGraphicsBytes(LayerNormal);

// A fleet: its table entry (tag, offset), the block's tag, vehicle count,
// category bits, string unit count and name, and its vehicles.
inline constexpr std::uint64_t MaxFleetBytes = 2 + 4 + 2 + 2 + 4 + 4 +
                                               MaxTextBytes(MaxFleetNameLength) +
                                               MaxVehiclesPerFleet * MaxDocumentVehicleBytes;

// The information text the reader keeps (2047 bytes) and 0x1A, the
// signature, the version byte, the fleets and the table's end.
inline constexpr std::uint64_t MaxDocumentInfoTextBytes = 2047;
inline constexpr std::uint64_t MaxDocumentFileBytes =
    MaxDocumentInfoTextBytes + 1 + 4 + 1 + MaxFleets * MaxFleetBytes + 2;

// A zoom file: a header text (the one written is 60 bytes; 1 KB allows any
// program's), 0x1A, the signature, the form byte, the reserved word, the
// flags, length, three sizes, the marker, the zoom text and the graphics.
inline constexpr std::uint64_t MaxZoomHeaderBytes = 1024;
constexpr std::uint64_t MaxZoomFileBytes(int layer) {
  return MaxZoomHeaderBytes + 1 + 5 + 1 + 2 + 4 + 2 + 3 * 2 + 2 + MaxTextBytes(MaxInfoLength) +
         MaxGraphicsBytes(layer);
}

} // namespace kwy
