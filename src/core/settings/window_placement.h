#pragma once

#include <QByteArray>
#include <QRect>

#include <cstdint>
#include <optional>

namespace kwy {

// The main window's placement as the settings keep it (value WindowPos):
// left, top, right and bottom of the restored window rectangle as signed
// 32-bit numbers, then one byte that is 1 when the window was maximized.
struct WindowPlacement {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool maximized = false;
};

inline constexpr int WindowPlacementSize = 17;

QByteArray EncodeWindowPlacement(const WindowPlacement &placement);
// Nothing for a value longer than 17 bytes or too short to hold the whole
// rectangle; without the flag byte the window is not maximized.
std::optional<WindowPlacement> DecodeWindowPlacement(const QByteArray &value);

// A stored window rectangle as it may be restored on `screen` (the part of
// the screen windows may take): moved, and where it is larger shrunk, to lie
// within it, so that a placement kept from a larger screen, or one that grew
// past the edge, brings back every part of the window.
QRect KeptOnScreen(const QRect &window, const QRect &screen);

} // namespace kwy
