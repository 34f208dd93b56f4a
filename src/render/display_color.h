#pragma once

#include "core/model/pixel_word.h"

#include <QRgb>

namespace kwy {

// The program-wide night preview: daylight or one of the three night stages.
// Windows of group 0 are lit from Night0 on, group 1 from Night01, group 2
// only in Night012.
enum class NightMode : int { Daylight = 0, Night0 = 1, Night01 = 2, Night012 = 3 };
inline constexpr int NightModeCount = 4;

// Fixed screen colours of the renderer.
inline constexpr QRgb TransparentColor = 0xFF007000u;     // (0, 112, 0)
inline constexpr QRgb HalfTransparentColor = 0xFF003264u; // (0, 50, 100)
inline constexpr QRgb LampWhiteNightColor = 0xFFFCFCA8u;  // (252, 252, 168)
inline constexpr QRgb LampRedNightColor = 0xFFFC3014u;    // (252, 48, 20)
inline constexpr QRgb WindowYellowLitColor = 0xFFB09000u; // (176, 144, 0)
inline constexpr QRgb WindowNeonLitColor = 0xFFA0AC9Cu;   // (160, 172, 156)
inline constexpr QRgb MarkerDotColor = 0xFF808080u;       // (128, 128, 128)

// The word's own 24-bit colour as a screen colour.
constexpr QRgb OwnColor(PixelWord word) {
  return 0xFF000000u | ((word & 0xFFu) << 16) | (word & 0xFF00u) | ((word >> 16) & 0xFFu);
}

// The darkened grey of a word's own colour at night: all three channels
// (red + green + blue) >> 3, so 0 to 95.
constexpr QRgb NightGrey(PixelWord word) {
  const PixelWord g = ((word & 0xFFu) + ((word >> 8) & 0xFFu) + ((word >> 16) & 0xFFu)) >> 3;
  return 0xFF000000u | (g << 16) | (g << 8) | g;
}

// The screen colour (opaque) of a pixel word in a night mode. The two
// transparent words are told by their whole value; every other word by its
// type code alone, so an unknown code (0x80000002 among them) is Normal.
constexpr QRgb DisplayColor(PixelWord word, NightMode mode) {
  if (word == Transparent)
    return TransparentColor;
  if (word == HalfTransparent)
    return HalfTransparentColor;
  const int night = int(mode);
  // The first night stage in which a window group is lit.
  auto window = [&](int litFrom, QRgb lit) { return night >= litFrom ? lit : NightGrey(word); };
  if (night == 0)
    return OwnColor(word);
  switch (word >> 24) {
  case 0x40: return OwnColor(word);
  case 0x50: return LampWhiteNightColor;
  case 0x51: return LampRedNightColor;
  case 0x60: return window(1, WindowYellowLitColor);
  case 0x61: return window(2, WindowYellowLitColor);
  case 0x62: return window(3, WindowYellowLitColor);
  case 0x64: return window(1, WindowNeonLitColor);
  case 0x65: return window(2, WindowNeonLitColor);
  case 0x66: return window(3, WindowNeonLitColor);
  default: return NightGrey(word);
  }
}

// DisplayColor of `count` words, for whole rows of a view.
void DisplayColors(const PixelWord *words, QRgb *colors, int count, NightMode mode);

// DisplayColors of a row under one already converted (`above`, its colours
// `colorsAbove`): where a stretch of SameStretch words is the same as above,
// as in most rows of a drawn view, its colours are copied from there. The
// stretches are long enough that one which differs costs little beside its
// conversion.
inline constexpr int SameStretch = 64;
void DisplayColorsBelow(const PixelWord *words, const PixelWord *above, const QRgb *colorsAbove,
                        QRgb *colors, int count, NightMode mode);

// Bit 31 marks the two transparent words (and other non-colour words); cells
// of such words carry a grey dot when drawn at zoom 2 and above.
constexpr bool HasMarkerDot(PixelWord word) { return (word & 0x80000000u) != 0; }

} // namespace kwy
