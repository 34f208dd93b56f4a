#pragma once

#include <QtGlobal>

namespace kwy {

// Whether a two-colour cursor can invert the screen under some of its pixels
// (a pixel with bitmap 1 and mask 0). Windows draws such pixels inverted; the
// other platforms leave them undefined, so there the cursors draw those pixels
// in a black and white pattern that shows on any background instead.
#ifdef Q_OS_WIN
inline constexpr bool CursorsCanInvert = true;
#else
inline constexpr bool CursorsCanInvert = false;
#endif

} // namespace kwy
