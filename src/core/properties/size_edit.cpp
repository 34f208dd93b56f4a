#include "core/properties/size_edit.h"

namespace kwy {

namespace {

// The field of a size, of a vehicle or a const one; the length is in normal
// pixels.
template <typename Vehicle> auto &SizeField(Vehicle &vehicle, int layer, SizeKind kind) {
  switch (kind) {
  case SizeKind::Length: return vehicle.Length;
  case SizeKind::SideHeight: return vehicle.SideHeight[std::size_t(layer)];
  case SizeKind::Width: return vehicle.Width[std::size_t(layer)];
  case SizeKind::FrontHeight: break;
  }
  return vehicle.FrontHeight[std::size_t(layer)];
}

// Checks the steam points against a new length and shortens the areas the
// answers allow, all or nothing: false leaves every point as it was.
bool SteamAllowsLength(TVehicle &vehicle, int length, const SteamLengthQuestion &ask) {
  std::array<std::int16_t, 3 *MaxSteamPoints> steam = vehicle.Steam;
  for (int i = 0; i < vehicle.SteamCount && i < MaxSteamPoints; ++i) {
    const int x = steam[std::size_t(3 * i)];
    std::int16_t &area = steam[std::size_t(3 * i + 2)];
    const SteamFit fit = SteamFitForLength(x, area, length);
    switch (fit) {
    case SteamFit::Fits: break;
    case SteamFit::Beyond: ask(fit); return false;
    case SteamFit::Overlaps:
      if (!ask(fit))
        return false;
      area = std::int16_t(length - x);
      break;
    }
  }
  vehicle.Steam = steam;
  return true;
}

} // namespace

int ShownSize(const TVehicle &vehicle, int layer, SizeKind kind) {
  if (kind == SizeKind::Length)
    return LayerScale(layer) * vehicle.Length;
  return SizeField(vehicle, layer, kind);
}

int SnappedSize(SizeKind kind, int layer, int value) {
  const SizeRange range = SizeRangeOf(kind, layer);
  const int clamped = range.Clamp(value);
  return clamped - (clamped - range.minimum) % range.step;
}

SizeEditOutcome EditSize(TVehicle &vehicle, int layer, SizeKind kind, int value,
                         const SteamLengthQuestion &ask) {
  const int snapped = SnappedSize(kind, layer, value);
  if (snapped == ShownSize(vehicle, layer, kind))
    return SizeEditOutcome::Unchanged;
  if (kind == SizeKind::Length) {
    // Only the normal layer edits the length, which every layer shares.
    if (layer != LayerNormal)
      return SizeEditOutcome::Unchanged;
    if (vehicle.SteamCount != 0 && snapped < vehicle.Length &&
        !SteamAllowsLength(vehicle, snapped, ask))
      return SizeEditOutcome::Refused;
    // Zoom files hold the length too; a file whose length differs is not read.
    for (int zoom = 0; zoom < ZoomLayerCount; ++zoom)
      if (vehicle.ZoomPresent[zoom])
        vehicle.ZoomModified[zoom] = true;
  }
  SizeField(vehicle, layer, kind) = std::uint16_t(snapped);
  return SizeEditOutcome::Changed;
}

} // namespace kwy
