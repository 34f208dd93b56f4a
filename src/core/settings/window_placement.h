#pragma once

#include <QByteArray>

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

} // namespace kwy
