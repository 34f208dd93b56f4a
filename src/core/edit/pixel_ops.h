#pragma once

#include "core/edit/rect.h"
#include "core/model/vehicle.h"

#include <QPoint>

namespace kwy {

// Editing operations on one view buffer. Every operation keeps to the part of
// its rectangle that lies inside the buffer.

// Sets every pixel of the rectangle (a filled rectangle, both corners included).
void FillRect(ViewPixels buffer, const PixelRect &rect, PixelWord word);

// Sets the cells of the line from `from` to `to` (LinePoints).
void DrawLine(ViewPixels buffer, QPoint from, QPoint to, PixelWord word);

// Replaces every pixel of the rectangle whose word equals `from` (all 32 bits)
// by `to`, connected or not.
void ReplaceWord(ViewPixels buffer, const PixelRect &bounds, PixelWord from, PixelWord to);

// Fills, with `to`, the area 4-connected to (x, y) through pixels of the word
// at (x, y), inside `bounds`. Nothing happens when (x, y) lies outside the
// bounds or already holds `to`.
void FloodFill(ViewPixels buffer, const PixelRect &bounds, int x, int y, PixelWord to);

enum class TransformKind { MirrorHorizontal = 1, MirrorVertical = 2, Rotate = 3 };

// Mirrors or turns (by 180 degrees) the pixels inside the rectangle.
void Transform(ViewPixels buffer, const PixelRect &rect, TransformKind kind);

} // namespace kwy
