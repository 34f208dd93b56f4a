#pragma once

#include "render/display_color.h"

namespace kwy {

// DisplayColors and DisplayColorsBelow in plain C++ for any processor, which
// the compiler turns into vector code of the baseline instruction set: the
// form that serves where no other does.
void PortableDisplayColors(const PixelWord *words, QRgb *colors, int count, NightMode mode);
void PortableDisplayColorsBelow(const PixelWord *words, const PixelWord *above,
                                const QRgb *colorsAbove, QRgb *colors, int count, NightMode mode);

} // namespace kwy
