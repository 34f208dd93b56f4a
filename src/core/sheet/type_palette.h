#pragma once

#include "core/model/pixel_word.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kwy {

// The fixed palette of a view sheet's colour type picture: entry k is the
// colour that paints colour type k, as 0xRRGGBB. The colours are part of the
// file format (docs/guide.md lists them) and never change; a person paints types
// with them in any image editor.
inline constexpr std::array<std::uint32_t, ColorTypeCount> TypePalette = {
    0x808080, // Normal: grey
    0xFF00FF, // Transparent: magenta, the usual key colour of sprite pictures
    0xFF80FF, // Halftransparent: light magenta
    0xFF8000, // Light: orange
    0xFFFFFF, // Lamp (white at night): white
    0xFF0000, // Lamp (red at night): red
    0xFFFF00, // Window0 (yellow at night): yellow, darker for the later groups
    0xC0C000, // Window1 (yellow at night)
    0x808000, // Window2 (yellow at night)
    0x00FFFF, // Window0 (neon at night): cyan, darker for the later groups
    0x00A0FF, // Window1 (neon at night)
    0x0040FF, // Window2 (neon at night)
};

// The colour type a palette colour paints (0xRRGGBB), or nothing for a colour
// outside the palette.
constexpr std::optional<int> TypeOfPaletteColor(std::uint32_t rgb) {
  for (int type = 0; type < ColorTypeCount; ++type)
    if (TypePalette[std::size_t(type)] == rgb)
      return type;
  return std::nullopt;
}

// The name of a colour type as the sheet's description writes it: the
// panel's type box item in English ("Window1 (neon at night)").
QString ColorTypeName(int type);

} // namespace kwy
