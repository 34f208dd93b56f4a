#include "core/pixels/flood_fill.h"

#include <vector>

namespace kwy {

// A span fill: each seed is widened to the left and right as far as the old
// word reaches, the span is set, and the rows above and below get one seed per
// run of old words over or under the span. The stack holds at most a few
// entries per row of the bounds in practice and never more than one per pixel.
bool FloodFill(ViewPixels buffer, const PixelRect &bounds, int x, int y, PixelWord to) {
  const PixelRect r = bounds.ClippedTo(buffer.width, buffer.height);
  if (!r.Contains(x, y))
    return false;
  const PixelWord from = buffer.At(x, y);
  if (from == to)
    return false;

  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack;
  stack.push_back({x, y});
  const auto pushRuns = [&](int row, int left, int right) {
    if (row < r.yMin || row > r.yMax)
      return;
    const PixelWord *line = &buffer.At(0, row);
    for (int i = left; i <= right; ++i) {
      if (line[i] != from)
        continue;
      stack.push_back({i, row});
      while (i < right && line[i + 1] == from)
        ++i;
    }
  };
  while (!stack.empty()) {
    const Seed seed = stack.back();
    stack.pop_back();
    PixelWord *line = &buffer.At(0, seed.y);
    if (line[seed.x] != from)
      continue;
    int left = seed.x;
    while (left > r.xMin && line[left - 1] == from)
      --left;
    int right = seed.x;
    while (right < r.xMax && line[right + 1] == from)
      ++right;
    std::fill(line + left, line + right + 1, to);
    pushRuns(seed.y - 1, left, right);
    pushRuns(seed.y + 1, left, right);
  }
  return true;
}

} // namespace kwy
