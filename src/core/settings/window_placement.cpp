/*
 * Packs a window placement into bytes and unpacks it again; both functions must keep the same
 * field order.
 */
#include "core/settings/window_placement.h"

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"

namespace kwy {

namespace {
constexpr int RectangleSize = 16;
}

QByteArray EncodeWindowPlacement(const WindowPlacement &placement) {
  ByteWriter out;
  // The cast keeps the bits of negative coordinates: -8 is written as 0xFFFFFFF8 and i32() reads
  // it as -8.
  out.u32(std::uint32_t(placement.left));
  out.u32(std::uint32_t(placement.top));
  out.u32(std::uint32_t(placement.right));
  out.u32(std::uint32_t(placement.bottom));
  out.u8(placement.maximized ? 1 : 0);
  return out.take();
}

std::optional<WindowPlacement> DecodeWindowPlacement(const QByteArray &value) {
  if (value.size() > WindowPlacementSize || value.size() < RectangleSize)
    return std::nullopt;
  ByteReader in(value);
  WindowPlacement placement;
  placement.left = in.i32();
  placement.top = in.i32();
  placement.right = in.i32();
  placement.bottom = in.i32();
  // The end is tested first, as a 16-byte value has no flag to read.
  placement.maximized = !in.atEnd() && in.u8() == 1;
  return placement;
}

} // namespace kwy
