#pragma once

#include "core/model/vehicle.h"

#include <QPoint>

#include <vector>

namespace kwy {

// The cells of a straight line from `from` to `to`, in order. With n the
// larger of the two distances the line has n + 1 cells, the first at `from`
// and the last at `to`; cell i lies at from + (to - from) * i / n with each
// coordinate rounded to the nearest integer, halves upward. A line onto its
// own start is that one cell. The line tool draws and previews these cells.
std::vector<QPoint> LinePoints(QPoint from, QPoint to);

// Sets the cells of the line from `from` to `to` (LinePoints); true when a
// pixel changed.
bool DrawLine(ViewPixels buffer, QPoint from, QPoint to, PixelWord word);

} // namespace kwy
