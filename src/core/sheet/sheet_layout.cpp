#include "core/sheet/sheet_layout.h"

#include "core/codec/view_scan.h"

#include <algorithm>

namespace kwy {

namespace {

// One column of the sheet: the views its side rows, roof row, front row and
// extra front row show, -1 where the column has none.
struct SheetColumn {
  int left, right;
  int roofS, frontS, extraFrontN;
  int roofN, rearN, extraRearS;
};

constexpr SheetColumn Columns[] = {
    {1, 0, 2, 3, 6, 4, 5, 7},         // normal
    {8, 9, 11, -1, -1, 10, -1, -1},   // extra side views
    {14, 12, -1, -1, -1, -1, -1, -1}, // open doors
    {15, 13, -1, -1, -1, -1, -1, -1}, // extra side views with open doors
};

} // namespace

SheetLayout LayOutSheet(const TVehicle &vehicle, int layer) {
  std::array<ViewSize, ViewCount> extent{};
  for (int view = 0; view < ViewCount; ++view) {
    const ViewScan scan(vehicle, view, layer);
    extent[std::size_t(view)] = {scan.Width(), scan.Height()};
  }
  // Views of one class share their extent; the widest and highest of each
  // row is taken all the same, so no view can overlap another.
  const auto widest = [&](std::initializer_list<int> views) {
    int w = 0;
    for (int v : views)
      w = std::max(w, extent[std::size_t(v)].width);
    return w;
  };
  const auto highest = [&](std::initializer_list<int> views) {
    int h = 0;
    for (int v : views)
      h = std::max(h, extent[std::size_t(v)].height);
    return h;
  };
  const int sideWidth = widest({0, 1, 8, 9, 12, 13, 14, 15});
  const int sideHeight = highest({0, 1, 8, 9, 12, 13, 14, 15});
  const int endSWidth = widest({2, 3, 6, 11});
  const int endNWidth = widest({4, 5, 7, 10});
  const int roofHeight = highest({2, 4, 10, 11});
  const int endHeight = highest({3, 5, 6, 7});

  const int columnWidth = std::max(sideWidth, endSWidth + SheetGap + endNWidth);
  const int rightTop = sideHeight + SheetGap;
  const int roofTop = rightTop + sideHeight + SheetGap;
  const int endTop = roofTop + roofHeight + SheetGap;
  const int extraTop = endTop + endHeight + SheetGap;

  SheetLayout layout;
  const auto place = [&](int view, int x, int y) {
    if (view < 0)
      return;
    const ViewSize e = extent[std::size_t(view)];
    layout.views[std::size_t(view)] = {x, y, e.width, e.height};
  };
  int x = 0;
  for (const SheetColumn &c : Columns) {
    const int northX = x + endSWidth + SheetGap;
    place(c.left, x, 0);
    place(c.right, x, rightTop);
    place(c.roofS, x, roofTop);
    place(c.frontS, x, endTop);
    place(c.extraFrontN, x, extraTop);
    place(c.roofN, northX, roofTop);
    place(c.rearN, northX, endTop);
    place(c.extraRearS, northX, extraTop);
    x += columnWidth + SheetGap;
  }
  layout.width = x - SheetGap;
  layout.height = extraTop + endHeight;
  return layout;
}

} // namespace kwy
