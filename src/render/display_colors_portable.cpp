#include "render/display_colors_portable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kwy {

// Each row is written as selections without branches, so that the compiler
// works on several words per instruction.
void PortableDisplayColors(const PixelWord *words, QRgb *colors, int count, NightMode mode) {
  if (mode == NightMode::Daylight) {
    for (int i = 0; i < count; ++i) {
      const PixelWord w = words[i];
      QRgb c = OwnColor(w);
      c = w == Transparent ? TransparentColor : c;
      c = w == HalfTransparent ? HalfTransparentColor : c;
      colors[i] = c;
    }
    return;
  }
  // A window of group g (the low bits of its type code) is lit from stage
  // g + 1. The tests are written on signed values, which compare in one step.
  const std::int32_t stages = std::int32_t(mode);
  for (int i = 0; i < count; ++i) {
    const PixelWord w = words[i];
    const std::int32_t code = std::int32_t(w >> 24);
    QRgb c = NightGrey(w);
    c = code == 0x40 ? OwnColor(w) : c;
    c = code == 0x50 ? LampWhiteNightColor : c;
    c = code == 0x51 ? LampRedNightColor : c;
    c = (code ^ 0x60) < stages ? WindowYellowLitColor : c;
    c = (code ^ 0x64) < stages ? WindowNeonLitColor : c;
    c = w == Transparent ? TransparentColor : c;
    c = w == HalfTransparent ? HalfTransparentColor : c;
    colors[i] = c;
  }
}

void PortableDisplayColorsBelow(const PixelWord *words, const PixelWord *above,
                                const QRgb *colorsAbove, QRgb *colors, int count, NightMode mode) {
  constexpr std::size_t StretchBytes = SameStretch * sizeof(PixelWord);
  for (int i = 0; i < count; i += SameStretch) {
    const int n = std::min(SameStretch, count - i);
    // Whole stretches by a constant size, which the compiler copies inline.
    const bool same = n == SameStretch ? std::memcmp(words + i, above + i, StretchBytes) == 0
                                       : std::memcmp(words + i, above + i,
                                                     std::size_t(n) * sizeof(PixelWord)) == 0;
    if (!same)
      PortableDisplayColors(words + i, colors + i, n, mode);
    else if (n == SameStretch)
      std::memcpy(colors + i, colorsAbove + i, StretchBytes);
    else
      std::memcpy(colors + i, colorsAbove + i, std::size_t(n) * sizeof(QRgb));
  }
}

} // namespace kwy
