#include "core/pixels/line.h"

#include <algorithm>
#include <cstdlib>

namespace kwy {

namespace {

// floor(numerator / denominator) for a positive denominator.
int FloorDiv(int numerator, int denominator) {
  const int q = numerator / denominator;
  return (numerator % denominator != 0 && numerator < 0) ? q - 1 : q;
}

// d * i / n rounded to nearest, halves upward: floor((2·d·i + n) / 2n). Exact
// integer arithmetic, so a half is never lost to a floating-point error.
int RoundedStep(int d, int i, int n) { return FloorDiv(2 * d * i + n, 2 * n); }

} // namespace

std::vector<QPoint> LinePoints(QPoint from, QPoint to) {
  const int dx = to.x() - from.x();
  const int dy = to.y() - from.y();
  const int n = std::max(std::abs(dx), std::abs(dy));
  if (n == 0)
    return {from};
  std::vector<QPoint> points;
  points.reserve(std::size_t(n) + 1);
  for (int i = 0; i <= n; ++i)
    points.emplace_back(from.x() + RoundedStep(dx, i, n), from.y() + RoundedStep(dy, i, n));
  return points;
}

bool DrawLine(ViewPixels buffer, QPoint from, QPoint to, PixelWord word) {
  bool changed = false;
  for (const QPoint &cell : LinePoints(from, to)) {
    if (!buffer.Contains(cell.x(), cell.y()))
      continue;
    PixelWord &pixel = buffer.At(cell.x(), cell.y());
    changed |= pixel != word;
    pixel = word;
  }
  return changed;
}

} // namespace kwy
