/*
 * Keeps the steam points packed as triples in one array, so slots below SteamCount are in use.
 */
#include "core/properties/steam_points.h"

namespace kwy {

int PlaceSteamPoint(TVehicle &vehicle, int selectedSlot, int x, int y) {
  int slot = selectedSlot;
  if (slot < 0 || slot >= vehicle.SteamCount) {
    if (vehicle.SteamCount >= MaxSteamPoints)
      return -1;
    slot = vehicle.SteamCount++;
  }
  // The third value is left alone, so a moved point keeps its length.
  vehicle.Steam[3 * slot] = std::int16_t(x);
  vehicle.Steam[3 * slot + 1] = std::int16_t(y);
  return slot;
}

int SteamLengthLimit(const TVehicle &vehicle, int slot) {
  return vehicle.Length - vehicle.Steam[3 * slot];
}

void RemoveSteamPoint(TVehicle &vehicle, int slot) {
  if (slot < 0 || slot >= vehicle.SteamCount)
    return;
  // Ascending order reads each value before it is overwritten.
  for (int i = 3 * slot; i + 3 < 3 * MaxSteamPoints; ++i)
    vehicle.Steam[i] = vehicle.Steam[i + 3];
  for (int i = 3 * (MaxSteamPoints - 1); i < 3 * MaxSteamPoints; ++i)
    vehicle.Steam[i] = 1;
  --vehicle.SteamCount;
}

} // namespace kwy
