#pragma once

#include <cstdint>
#include <optional>

namespace kwy {

// Tags of an editor window's eight view boxes. The selection, the drag and
// the renderer name boxes by these.
inline constexpr int BoxRight = 0; // vRight: the right side, mirrored
inline constexpr int BoxLeft = 1;  // vLeft: the left side
inline constexpr int BoxRoofS = 2;
inline constexpr int BoxFrontS = 3;
inline constexpr int BoxRoofN = 4;
inline constexpr int BoxRearN = 5;
inline constexpr int Box2FrontN = 6;
inline constexpr int Box2RearS = 7;
inline constexpr int BoxCount = 8;

// The two boxes that show side views.
constexpr bool BoxShowsSide(int tag) { return tag == BoxRight || tag == BoxLeft; }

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

} // namespace kwy
