#pragma once

#include "core/model/vehicle.h"

#include <array>
#include <cstdint>

namespace kwy {

// The states of the property check boxes for the layer shown.
struct FlagChoices {
  bool singleEnded = false;
  bool motorized = false;
  bool rev = false;
  bool lwx = false;
  bool extraFrontRear = false;
  bool extraSide = false;
  bool doorsRight = false;
  bool doorsLeft = false;
};

// The check boxes of a layer's flags word (`layer` the one shown).
FlagChoices FlagChoicesOf(const TVehicle &vehicle, int layer);

// Rebuilds all three flags words from the check boxes: each starts from
// FlagRunCoded; single ended, motorized, Rev and Lwx go to the normal layer,
// extra front/rear and extra side to every layer, the doors only to the layer
// shown (the others keep theirs). Rev and Lwx count only while extra front/
// rear is off, and extra front/rear only while Rev is off. Any other bit is
// dropped.
std::array<std::uint32_t, LayerCount> RebuildFlags(const FlagChoices &choices,
                                                   const std::array<std::uint32_t, LayerCount> &old,
                                                   int layerShown);

} // namespace kwy
