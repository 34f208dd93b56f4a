/*
 * Chooses the panel colours for a display variant, using the door flags so that a side without
 * doors keeps the colour of the variant without them.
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

PanelColors DisplayPanelColors(int displayMode, std::uint32_t flags) {
  const bool left = flags & FlagDoorsLeft;
  const bool right = flags & FlagDoorsRight;
  switch (displayMode) {
  case DisplayNormal: return {PanelNormal, PanelNormal, PanelNormal};
  case DisplayExtraSide: return {PanelExtraSide, PanelExtraSide, PanelExtraSide};
  case DisplayDoors:
    return {left ? PanelDoors : PanelNormal, right ? PanelDoors : PanelNormal, PanelNormal};
  // With FlagDoorsLeft alone, the left panel is PanelBoth and the right one PanelExtraSide; the
  // ends have no door colour in either door variant.
  case DisplayBoth:
    return {left ? PanelBoth : PanelExtraSide, right ? PanelBoth : PanelExtraSide, PanelExtraSide};
  default: return {PanelUnknown, PanelUnknown, PanelUnknown};
  }
}

} // namespace kwy
