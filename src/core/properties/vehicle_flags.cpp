/*
 * Converts between check box states and the flags words of the layers, reading the four
 * vehicle-wide states from the normal layer and the others from the layer shown. Rebuilding starts
 * each word afresh and takes only door bits from the old one.
 */
#include "core/properties/vehicle_flags.h"

namespace kwy {

FlagChoices FlagChoicesOf(const TVehicle &vehicle, int layer) {
  const std::uint32_t normal = vehicle.Flags[LayerNormal];
  const std::uint32_t shown = vehicle.Flags[layer];
  return {bool(normal & FlagSingleEnded),   bool(normal & FlagMotorized),
          bool(normal & FlagRev),           bool(normal & FlagLwx),
          bool(shown & FlagExtraFrontRear), bool(shown & FlagExtraSide),
          bool(shown & FlagDoorsRight),     bool(shown & FlagDoorsLeft)};
}

std::array<std::uint32_t, LayerCount> RebuildFlags(const FlagChoices &c,
                                                   const std::array<std::uint32_t, LayerCount> &old,
                                                   int layerShown) {
  std::array<std::uint32_t, LayerCount> flags{};
  for (int layer = 0; layer < LayerCount; ++layer) {
    std::uint32_t f = FlagRunCoded;
    if (layer == LayerNormal) {
      if (c.singleEnded)
        f |= FlagSingleEnded;
      if (c.motorized)
        f |= FlagMotorized;
      // Rev and extra front/rear chosen together cancel each other, so neither bit is set. Lwx
      // with extra front/rear, without Rev, yields to the extra views.
      if (c.rev && !c.extraFrontRear)
        f |= FlagRev;
      if (c.lwx && !c.extraFrontRear)
        f |= FlagLwx;
    }
    if (c.extraFrontRear && !c.rev)
      f |= FlagExtraFrontRear;
    if (c.extraSide)
      f |= FlagExtraSide;
    if (layer == layerShown) {
      if (c.doorsRight)
        f |= FlagDoorsRight;
      if (c.doorsLeft)
        f |= FlagDoorsLeft;
    } else {
      f |= old[layer] & (FlagDoorsRight | FlagDoorsLeft);
    }
    flags[layer] = f;
  }
  return flags;
}

} // namespace kwy
