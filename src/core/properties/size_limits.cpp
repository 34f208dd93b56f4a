#include "core/properties/size_limits.h"

namespace kwy {

// Values of the range stay as they are, steps included: an odd length
// written elsewhere is still a length the up-down can show.
bool ClampSizes(TVehicle &vehicle, int layer) {
  const auto clamp = [layer](std::uint16_t &field, SizeKind kind) {
    return AssignSize(field, SizeRangeOf(kind, layer).Clamp(field));
  };
  bool changed = false;
  if (layer == LayerNormal)
    changed |= clamp(vehicle.Length, SizeKind::Length);
  changed |= clamp(vehicle.SideHeight[layer], SizeKind::SideHeight);
  changed |= clamp(vehicle.Width[layer], SizeKind::Width);
  changed |= clamp(vehicle.FrontHeight[layer], SizeKind::FrontHeight);
  return changed;
}

} // namespace kwy
