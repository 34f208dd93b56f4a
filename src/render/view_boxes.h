#pragma once

#include "core/drawing/box_tags.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <optional>

namespace kwy {

// Display variants of an editor window: which side and roof views its boxes
// show.
inline constexpr int DisplayNormal = 0;
inline constexpr int DisplayExtraSide = 1;
inline constexpr int DisplayDoors = 2;
inline constexpr int DisplayBoth = 3;

// The view (0 to 15) that box `tag` shows in display variant `displayMode`,
// for a layer with flags word `flags` (its door flags choose the doors
// variants), or nothing for a tag or variant without one. Boxes 3, 5, 6 and 7
// always show the view of their own number.
std::optional<int> ViewOfBox(int tag, int displayMode, std::uint32_t flags);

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
