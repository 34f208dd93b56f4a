#include "render/display_color.h"

#include "render/display_colors_avx2.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The conversion of rows is written so that the compiler turns it into vector
// code. Where the tool chain can pick a variant for the processor at run time
// (GCC and Clang on ELF systems), a variant for 256-bit vectors is added,
// which halves the time of a row; elsewhere the baseline code serves.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define KWY_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define KWY_WIDE_VECTORS
#endif

namespace kwy {

namespace {

KWY_WIDE_VECTORS void PortableDisplayColors(const PixelWord *words, QRgb *colors, int count,
                                            NightMode mode) {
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

} // namespace

void DisplayColors(const PixelWord *words, QRgb *colors, int count, NightMode mode) {
  static const bool avx2 = Avx2DisplayColorsAvailable();
  if (avx2)
    Avx2DisplayColors(words, colors, count, mode);
  else
    PortableDisplayColors(words, colors, count, mode);
}

void DisplayColorsBelow(const PixelWord *words, const PixelWord *above, const QRgb *colorsAbove,
                        QRgb *colors, int count, NightMode mode) {
  static const bool avx2 = Avx2DisplayColorsAvailable();
  if (avx2) {
    Avx2DisplayColorsBelow(words, above, colorsAbove, colors, count, mode);
    return;
  }
  for (int i = 0; i < count; i += SameStretch) {
    const int n = std::min(SameStretch, count - i);
    const std::size_t bytes = std::size_t(n) * sizeof(PixelWord);
    if (std::memcmp(words + i, above + i, bytes) == 0)
      std::memcpy(colors + i, colorsAbove + i, bytes);
    else
      PortableDisplayColors(words + i, colors + i, n, mode);
  }
}

} // namespace kwy
