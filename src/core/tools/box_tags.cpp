/*
 * Finds the view from box tag, display variant and door flags. The front and rear boxes are
 * answered before the variant is checked, so even a variant out of range gives them a view.
 */
#include "core/tools/box_tags.h"

#include "core/model/vehicle.h"

namespace kwy {

std::optional<int> ViewOfBox(int tag, int displayMode, std::uint32_t flags) {
  if (tag == BoxFrontS || tag == BoxRearN || tag == Box2FrontN || tag == Box2RearS)
    return tag;
  if (tag < 0 || tag >= BoxCount || displayMode < DisplayNormal || displayMode > DisplayBoth)
    return std::nullopt;
  const bool extra = displayMode == DisplayExtraSide || displayMode == DisplayBoth;
  const bool doors = displayMode == DisplayDoors || displayMode == DisplayBoth;
  switch (tag) {
  case BoxRight:
    // In DisplayBoth the right box shows view 13 with its door flag set and 9 without.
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

} // namespace kwy
