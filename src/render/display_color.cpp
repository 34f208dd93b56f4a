/*
 * Turns rows of pixel words into screen colours, reusing the row above's colours where words
 * repeat.
 */
#include "render/display_color.h"

#include <algorithm>

namespace kwy {

void DisplayColors(const PixelWord *words, QRgb *colors, int count, NightMode mode) {
  for (int i = 0; i < count; ++i)
    colors[i] = DisplayColor(words[i], mode);
}

void DisplayColorsBelow(const PixelWord *words, const PixelWord *above, const QRgb *colorsAbove,
                        QRgb *colors, int count, NightMode mode) {
  for (int i = 0; i < count; i += SameStretch) {
    // The last stretch may be shorter: count 150 gives 64, 64 and 22.
    const int n = std::min(SameStretch, count - i);
    // Only words are compared, so colorsAbove must have been converted in the same mode.
    if (std::equal(words + i, words + i + n, above + i))
      std::copy_n(colorsAbove + i, n, colors + i);
    else
      DisplayColors(words + i, colors + i, n, mode);
  }
}

} // namespace kwy
