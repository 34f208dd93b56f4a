/*
 * Turns the main window's placement into its stored bytes and back, and fits a restored rectangle
 * to the screen.
 */
#include "core/settings/window_placement.h"

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"

#include <algorithm>

namespace kwy {

namespace {
constexpr int RectangleSize = 16;
}

QByteArray EncodeWindowPlacement(const WindowPlacement &placement) {
  ByteWriter out;
  out.U32(std::uint32_t(placement.left));
  out.U32(std::uint32_t(placement.top));
  out.U32(std::uint32_t(placement.right));
  out.U32(std::uint32_t(placement.bottom));
  out.U8(placement.maximized ? 1 : 0);
  return out.Take();
}

std::optional<WindowPlacement> DecodeWindowPlacement(const QByteArray &value) {
  if (value.size() > WindowPlacementSize || value.size() < RectangleSize)
    return std::nullopt;
  ByteReader in(value);
  WindowPlacement placement;
  placement.left = in.I32();
  placement.top = in.I32();
  placement.right = in.I32();
  placement.bottom = in.I32();
  // AtEnd is asked before the read, so a 16-byte value decodes as not maximized.
  placement.maximized = !in.AtEnd() && in.U8() == 1;
  return placement;
}

QRect KeptOnScreen(const QRect &window, const QRect &screen) {
  QRect kept(window.topLeft(), window.size().boundedTo(screen.size()));
  // The size is bounded already, so the upper limit cannot fall below the lower, as std::clamp
  // requires. QRect's right() is left + width - 1, hence the + 1: on a screen from 0 to 1919, an
  // 800 wide window starts at 1120 at most.
  kept.moveLeft(std::clamp(kept.left(), screen.left(), screen.right() + 1 - kept.width()));
  kept.moveTop(std::clamp(kept.top(), screen.top(), screen.bottom() + 1 - kept.height()));
  return kept;
}

} // namespace kwy
