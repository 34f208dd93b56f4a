#pragma once

#include "core/model/vehicle.h"

namespace kwy {

// A steam point is (x, y, length) in normal-scale pixels: x the column of the
// left side view from its left end, y the row counted up from the bottom row,
// length the width of the source area towards larger x.

// Rows and columns where a click may place a point: 0 <= x <= Length (one past
// the last column included) and SteamLowestRow <= y <= SteamHighestRow.
inline constexpr int SteamLowestRow = 4;
inline constexpr int SteamHighestRow = 13;
constexpr bool SteamPlacementAllowed(int x, int y, int length) {
  return x >= 0 && x <= length && y >= SteamLowestRow && y <= SteamHighestRow;
}

// Places a point at (x, y): the selected slot when it holds a point, else a
// new point in the next free slot, which takes over the length its slot
// holds. Returns the slot, or -1 when all three slots are in use.
int PlaceSteamPoint(TVehicle &vehicle, int selectedSlot, int x, int y);

// The largest length point `slot` may have: Length - x.
int SteamLengthLimit(const TVehicle &vehicle, int slot);

// Removes the point of `slot`: the later points move down one slot and the
// last slot becomes (1, 1, 1).
void RemoveSteamPoint(TVehicle &vehicle, int slot);

// How a new length p affects a point: it lies beyond the new end (the change
// is refused), its area reaches past the end (its length may be shortened to
// p - x), or it fits.
enum class SteamFit { Fits, Beyond, Overlaps };
constexpr SteamFit SteamFitForLength(int x, int length, int newVehicleLength) {
  if (x >= newVehicleLength)
    return SteamFit::Beyond;
  if (newVehicleLength < x + length)
    return SteamFit::Overlaps;
  return SteamFit::Fits;
}

} // namespace kwy
