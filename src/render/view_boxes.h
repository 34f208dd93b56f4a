#pragma once

#include "core/tools/box_tags.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <optional>

namespace kwy {

// Colours of the four view panels for a display variant: they tell which
// variant a side box shows (light blue normal, light green extra side, light
// red open doors, light yellow extra side with open doors).
struct PanelColors {
  QRgb left;  // pLeft
  QRgb right; // pRight
  QRgb ends;  // pS and pN
};
PanelColors DisplayPanelColors(int displayMode, std::uint32_t flags);

// The boxes whose view changes with the display variant, in the order in
// which a change of variant repaints them.
inline constexpr std::array<int, 4> DisplayModeBoxes = {BoxLeft, BoxRight, BoxRoofN, BoxRoofS};

} // namespace kwy
