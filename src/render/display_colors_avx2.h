#pragma once

#include "render/display_color.h"

namespace kwy {

// DisplayColors for processors with 256-bit integer vectors (AVX2), which
// convert eight words per instruction. Only where the compiler can build code
// for them on request (GCC and Clang for x86-64) and the processor running
// the program has them: Avx2DisplayColorsAvailable() says so.
bool Avx2DisplayColorsAvailable();
void Avx2DisplayColors(const PixelWord *words, QRgb *colors, int count, NightMode mode);
void Avx2DisplayColorsBelow(const PixelWord *words, const PixelWord *above, const QRgb *colorsAbove,
                            QRgb *colors, int count, NightMode mode);

} // namespace kwy
