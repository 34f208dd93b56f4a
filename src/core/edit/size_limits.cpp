#include "core/edit/size_limits.h"

namespace kwy {

namespace {

// Values of the range stay as they are, steps included: an odd length
// written elsewhere is still a length the up-down can show.
int Clamped(int value, const SizeRange &range) { return range.clamp(value); }

template <typename T> bool Assign(T &field, int value) {
  if (field == T(value))
    return false;
  field = T(value);
  return true;
}

} // namespace

bool ClampSizes(TVehicle &vehicle, int layer) {
  bool changed = false;
  if (layer == LayerNormal)
    changed |=
        Assign(vehicle.Length, Clamped(vehicle.Length, SizeRangeOf(SizeKind::Length, layer)));
  changed |= Assign(vehicle.SideHeight[layer],
                    Clamped(vehicle.SideHeight[layer], SizeRangeOf(SizeKind::SideHeight, layer)));
  changed |= Assign(vehicle.Width[layer],
                    Clamped(vehicle.Width[layer], SizeRangeOf(SizeKind::Width, layer)));
  changed |= Assign(vehicle.FrontHeight[layer],
                    Clamped(vehicle.FrontHeight[layer], SizeRangeOf(SizeKind::FrontHeight, layer)));
  return changed;
}

} // namespace kwy
