#pragma once

#include "core/model/pixel_rect.h"

#include <optional>

namespace kwy {

// The two corners of an editor's selection, each remembering the view box
// (by tag) it was set in; -1 for a box means not set. A selection exists only
// while both corners lie in the same box.
struct SelectionCorners {
  int SelBox1 = -1;
  int SelBox2 = -1;
  int x1 = 0, y1 = 0; // SelCorner1, buffer coordinates
  int x2 = 0, y2 = 0; // SelCorner2

  // The selected rectangle inside a buffer of width x height (the buffer of
  // the view shown in SelBox1). The corners were set inside the extent; the
  // clipping matters only when the view has since shrunk.
  std::optional<PixelRect> Rect(int width, int height) const {
    if (SelBox1 < 0 || SelBox1 != SelBox2)
      return std::nullopt;
    PixelRect r = PixelRect::Spanning(x1, y1, x2, y2);
    r.xMax = std::min(r.xMax, width - 1);
    r.yMax = std::min(r.yMax, height - 1);
    return r;
  }
  bool operator==(const SelectionCorners &) const = default;
  // Both corners moved by (dx, dy), each in its box.
  void MoveBy(int dx, int dy) {
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
  }
};

} // namespace kwy
