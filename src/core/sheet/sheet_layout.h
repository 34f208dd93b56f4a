#pragma once

#include "core/model/vehicle.h"

#include <array>

namespace kwy {

// Where the sixteen views of one layer lie in a view sheet, in the layer's
// pixels. The sheet has one column per display variant of the editor, each
// arranged as the editor's first layout arranges its boxes: the left side
// view on top, the right side view below it, then the two end panels side by
// side, the south end (roof, front, second front) left of the north end
// (roof, rear, second rear). The normal variant's column holds views 1, 0,
// 2, 3, 6, 4, 5 and 7; the extra side views' column 8, 9, 11 and 10; the
// open doors' column 14 and 12; the extra side views with open doors' column
// 15 and 13. One empty pixel separates neighbouring views and columns.
struct SheetRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  bool operator==(const SheetRect &) const = default;
};

struct SheetLayout {
  int width = 0;
  int height = 0;
  std::array<SheetRect, ViewCount> views{};
};

inline constexpr int SheetGap = 1;

// The layout for the layer's extents, each clipped to its buffer as every
// reader and writer of the views clips it. Every view has its place, present
// or not, so the layout depends on the sizes alone.
SheetLayout LayOutSheet(const TVehicle &vehicle, int layer);

} // namespace kwy
