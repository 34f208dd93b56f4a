#pragma once

#include "core/model/vehicle.h"

namespace kwy {

// The range and step of one size as the property page edits it, in the
// layer's own pixels.
struct SizeRange {
  int minimum;
  int maximum;
  int step;

  int Clamp(int value) const {
    return value < minimum ? minimum : value > maximum ? maximum : value;
  }
};

enum class SizeKind { Length, SideHeight, Width, FrontHeight };

// Length is shared by all layers but shown scaled: zf x 8 to zf x 256.
constexpr SizeRange SizeRangeOf(SizeKind kind, int layer) {
  const int zf = LayerScale(layer);
  switch (kind) {
  case SizeKind::Length: return {zf * 8, zf * MaxLength, 2};
  case SizeKind::Width: return {zf * 4, zf * MaxWidth, 2};
  case SizeKind::SideHeight:
  case SizeKind::FrontHeight: break;
  }
  return {zf * 2, zf * MaxHeight, 1};
}

// One normal-scale pixel of the game is 467 mm; a zoom layer's pixel is that
// divided by its scale, truncated.
inline constexpr int MillimetresPerPixel = 467;
constexpr int SizeInMillimetres(int pixels, int layer) {
  return pixels * MillimetresPerPixel / LayerScale(layer);
}

// Sets a size field of the vehicle to `value`; true when that changed it.
inline bool AssignSize(std::uint16_t &field, int value) {
  if (field == std::uint16_t(value))
    return false;
  field = std::uint16_t(value);
  return true;
}

// Brings the sizes of a present layer into the ranges above (sizes written by
// other programs may lie outside them). Returns true when anything changed.
bool ClampSizes(TVehicle &vehicle, int layer);

} // namespace kwy
