/*
 * Answers two questions for an editor window: which view a box shows in a display variant, and
 * which colours its panels get. ViewOfBox and DisplayPanelColors test the same door flags, so a
 * side panel has a doors colour exactly when the box of that side shows a doors view.
 */
#include "render/view_boxes.h"

#include "core/model/vehicle.h"

namespace kwy {

namespace {

inline constexpr QRgb PanelNormal = 0xFFA6CAF0u;    // (166, 202, 240)
inline constexpr QRgb PanelExtraSide = 0xFFACEAB4u; // (172, 234, 180)
inline constexpr QRgb PanelDoors = 0xFFEEAAAAu;     // (238, 170, 170)
inline constexpr QRgb PanelBoth = 0xFFEEE6AAu;      // (238, 230, 170)
inline constexpr QRgb PanelUnknown = 0xFFFF0000u;   // (255, 0, 0)

} // namespace

std::optional<int> ViewOfBox(int tag, int displayMode, std::uint32_t flags) {
  // Answered before the variant is checked, so these four boxes have a view even for an unknown
  // variant.
  if (tag == BoxFrontS || tag == BoxRearN || tag == Box2FrontN || tag == Box2RearS)
    return tag;
  if (tag < 0 || tag >= BoxCount || displayMode < DisplayNormal || displayMode > DisplayBoth)
    return std::nullopt;
  // DisplayBoth sets both choices. BoxRight then gives 13 with FlagDoorsRight set and falls back
  // to 9 without it; in DisplayDoors the same pair is 12 and 0.
  const bool extra = displayMode == DisplayExtraSide || displayMode == DisplayBoth;
  const bool doors = displayMode == DisplayDoors || displayMode == DisplayBoth;
  switch (tag) {
  case BoxRight:
    if (doors && (flags & FlagDoorsRight))
      return extra ? 13 : 12;
    return extra ? 9 : 0;
  case BoxLeft:
    if (doors && (flags & FlagDoorsLeft))
      return extra ? 15 : 14;
    return extra ? 8 : 1;
  case BoxRoofS: return extra ? 11 : 2;
  default: return extra ? 10 : 4; // BoxRoofN
  }
}

PanelColors DisplayPanelColors(int displayMode, std::uint32_t flags) {
  // A side without its door flag keeps the colour of the variant without doors.
  const bool left = flags & FlagDoorsLeft;
  const bool right = flags & FlagDoorsRight;
  switch (displayMode) {
  case DisplayNormal: return {PanelNormal, PanelNormal, PanelNormal};
  case DisplayExtraSide: return {PanelExtraSide, PanelExtraSide, PanelExtraSide};
  case DisplayDoors:
    return {left ? PanelDoors : PanelNormal, right ? PanelDoors : PanelNormal, PanelNormal};
  case DisplayBoth:
    return {left ? PanelBoth : PanelExtraSide, right ? PanelBoth : PanelExtraSide, PanelExtraSide};
  default: return {PanelUnknown, PanelUnknown, PanelUnknown};
  }
}

} // namespace kwy
