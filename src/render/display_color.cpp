/*
 * Sends each row conversion to the AVX2 or the portable implementation, both called with the same
 * arguments, by one check of the processor.
 */
#include "render/display_color.h"

#include "render/display_colors_avx2.h"
#include "render/display_colors_portable.h"

namespace kwy {

namespace {

// The widest form the processor running the program has.
bool UseAvx2() {
  // Asked once and kept. Where AVX2 support isn't built in, the answer is false and the Avx2
  // functions write nothing.
  static const bool avx2 = Avx2DisplayColorsAvailable();
  return avx2;
}

} // namespace

void DisplayColors(const PixelWord *words, QRgb *colors, int count, NightMode mode) {
  if (UseAvx2())
    Avx2DisplayColors(words, colors, count, mode);
  else
    PortableDisplayColors(words, colors, count, mode);
}

void DisplayColorsBelow(const PixelWord *words, const PixelWord *above, const QRgb *colorsAbove,
                        QRgb *colors, int count, NightMode mode) {
  if (UseAvx2())
    Avx2DisplayColorsBelow(words, above, colorsAbove, colors, count, mode);
  else
    PortableDisplayColorsBelow(words, above, colorsAbove, colors, count, mode);
}

} // namespace kwy
