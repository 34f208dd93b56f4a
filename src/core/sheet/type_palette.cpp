/*
 * Gives a colour type's English name from a table that must keep the order of TypePalette; a
 * number outside the table gives a null string.
 */
#include "core/sheet/type_palette.h"

namespace kwy {

QString ColorTypeName(int type) {
  static constexpr const char *Names[ColorTypeCount] = {
      "Normal",
      "Transparent",
      "Halftransparent",
      "Light (shining at night)",
      "Lamp (white at night)",
      "Lamp (red at night)",
      "Window0 (yellow at night)",
      "Window1 (yellow at night)",
      "Window2 (yellow at night)",
      "Window0 (neon at night)",
      "Window1 (neon at night)",
      "Window2 (neon at night)",
  };
  return type >= 0 && type < ColorTypeCount ? QString::fromLatin1(Names[type]) : QString();
}

} // namespace kwy
