#pragma once

#include <cstdint>

namespace kwy {

// One pixel of a view, in memory order: red in bits 0-7, green 8-15, blue
// 16-23 and the colour type code in bits 24-31. The low 24 bits are therefore
// a plain RGB value with red in the low byte.
using PixelWord = std::uint32_t;

// The two whole-word values outside the RGB scheme.
inline constexpr PixelWord Transparent = 0x80000001u;
inline constexpr PixelWord HalfTransparent = 0x80000000u;

// The colour types in the order of the panel's type boxes.
enum ColorType : int {
  ColorNormal = 0,
  ColorTransparent = 1,
  ColorHalfTransparent = 2,
  ColorLight = 3,
  ColorLampWhite = 4,
  ColorLampRed = 5,
  ColorWindow0Yellow = 6,
  ColorWindow1Yellow = 7,
  ColorWindow2Yellow = 8,
  ColorWindow0Neon = 9,
  ColorWindow1Neon = 10,
  ColorWindow2Neon = 11,
};
inline constexpr int ColorTypeCount = 12;

inline constexpr PixelWord RgbMask = 0x00FFFFFFu;

// Type code (top byte) of each colour type; the two whole-word types have none.
inline constexpr std::uint8_t ColorTypeCodes[ColorTypeCount] = {0x00, 0x80, 0x80, 0x40, 0x50, 0x51,
                                                                0x60, 0x61, 0x62, 0x64, 0x65, 0x66};

// The word for colour type `type` and the RGB colour `rgb` (memory order; its
// top byte is ignored). Types outside 0..11 count as Normal.
constexpr PixelWord MakePixelWord(int type, PixelWord rgb) {
  if (type == ColorTransparent)
    return Transparent;
  if (type == ColorHalfTransparent)
    return HalfTransparent;
  if (type < 0 || type >= ColorTypeCount)
    type = ColorNormal;
  return (rgb & RgbMask) | (PixelWord(ColorTypeCodes[type]) << 24);
}

// The colour type of a word; any top byte without a type of its own (0xC0 and
// 0x80 among them, other than the two special words) counts as Normal.
constexpr int ColorTypeOf(PixelWord word) {
  if (word == Transparent)
    return ColorTransparent;
  if (word == HalfTransparent)
    return ColorHalfTransparent;
  switch (word >> 24) {
  case 0x40: return ColorLight;
  case 0x50: return ColorLampWhite;
  case 0x51: return ColorLampRed;
  case 0x60: return ColorWindow0Yellow;
  case 0x61: return ColorWindow1Yellow;
  case 0x62: return ColorWindow2Yellow;
  case 0x64: return ColorWindow0Neon;
  case 0x65: return ColorWindow1Neon;
  case 0x66: return ColorWindow2Neon;
  default: return ColorNormal;
  }
}

// Converts between memory order and the stored order of files (red and blue
// exchanged). Transparent is the same in both orders; so is HalfTransparent.
// Written as one selection at the end, so that loops over many words become
// vector code.
constexpr PixelWord SwapRedBlue(PixelWord word) {
  const PixelWord swapped = (word & 0xFF00FF00u) | ((word & 0xFFu) << 16) | ((word >> 16) & 0xFFu);
  return word == Transparent ? word : swapped;
}

} // namespace kwy
