#pragma once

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

} // namespace kwy
