#pragma once

#include <QCursor>
#include <QPoint>

#include <optional>

namespace kwy {

// Numbers of the application's cursor table: 0 is the standard arrow, 2 to 7
// the six cursors of the tools and of steam placement.
inline constexpr int CursorDefault = 0;
inline constexpr int CursorLine = 2;
inline constexpr int CursorRect = 3;
inline constexpr int CursorFill = 4;
inline constexpr int CursorSelect = 5;
inline constexpr int CursorColorPick = 6;
inline constexpr int CursorSteam = 7;

inline constexpr int CursorArtSize = 32;

// The picture of a two-colour cursor: CursorArtSize rows of CursorArtSize
// characters, '.' transparent, 'X' black, 'o' white and '*' inverting the
// screen. The hot spot is the pixel a click means.
struct CursorArt {
  const char *const *rows = nullptr;
  QPoint hotSpot;
};

// The picture of cursor `number` (2 to 7), or nothing for the others.
std::optional<CursorArt> ToolCursorArt(int number);

// Cursor `number` of the table for a screen of device pixel ratio `dpr`: the
// picture scaled by the whole ratio, so its pixels stay sharp squares, black
// and white on a transparent rest, with its hot spot scaled alike; the
// standard arrow for 0 and for numbers without a picture.
QCursor ToolCursor(int number, qreal dpr = 1.0);

} // namespace kwy
