#include "core/codec/view_scan.h"
#include "core/sheet/sheet_layout.h"
#include "support/sheet_samples.h"

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

// A small normal layer: sides 6 x 3, roofs 2 x 3, ends 2 x 2; each column is
// as wide as a side view.
std::unique_ptr<TVehicle> SmallVehicle() {
  auto v = std::make_unique<TVehicle>();
  v->Length = 6;
  v->SideHeight[LayerNormal] = 3;
  v->Width[LayerNormal] = 2;
  v->FrontHeight[LayerNormal] = 2;
  return v;
}

} // namespace

TEST(SheetLayout, ColumnsOfTheDisplayVariantsArrangedAsTheEditorsBoxes) {
  const SheetLayout layout = LayOutSheet(*SmallVehicle(), LayerNormal);
  EXPECT_EQ(layout.width, 4 * 6 + 3);
  EXPECT_EQ(layout.height, 3 + 1 + 3 + 1 + 3 + 1 + 2 + 1 + 2);
  const SheetRect expected[ViewCount] = {
      {0, 4, 6, 3},  {0, 0, 6, 3},  {0, 8, 2, 3},  {0, 12, 2, 2}, // right, left, roof S, front S
      {3, 8, 2, 3},  {3, 12, 2, 2}, {0, 15, 2, 2}, {3, 15, 2, 2}, // roof N, rear N, extra ends
      {7, 0, 6, 3},  {7, 4, 6, 3},  {10, 8, 2, 3}, {7, 8, 2, 3},  // extra side views and roofs
      {14, 4, 6, 3}, {21, 4, 6, 3}, {14, 0, 6, 3}, {21, 0, 6, 3}, // open doors
  };
  for (int view = 0; view < ViewCount; ++view)
    EXPECT_EQ(layout.views[std::size_t(view)], expected[view]) << "view " << view;
}

TEST(SheetLayout, EndPanelsWiderThanTheSidesWidenEveryColumn) {
  auto v = SmallVehicle();
  v->Length = 2;
  v->Width[LayerNormal] = 16;
  const SheetLayout layout = LayOutSheet(*v, LayerNormal);
  EXPECT_EQ(layout.views[4].x, 17); // roof N beside roof S
  EXPECT_EQ(layout.views[8].x, 34); // the second column after two roofs and their gap
  EXPECT_EQ(layout.width, 4 * 33 + 3);
}

// Every view has its extent, clipped to its buffer, and no two views share
// a pixel, in every layer and also with sizes beyond the buffers.
TEST(SheetLayout, EveryViewHasItsExtentAndAPlaceOfItsOwn) {
  auto sample = SheetSampleVehicle();
  auto oversized = SmallVehicle();
  oversized->SideHeight[LayerNormal] = 20;
  oversized->Width[LayerNormal] = 30;
  const struct {
    const TVehicle *vehicle;
    int layer;
  } cases[] = {{sample.get(), LayerNormal},
               {sample.get(), LayerZoom2},
               {sample.get(), LayerZoom4},
               {oversized.get(), LayerNormal}};
  for (const auto &c : cases) {
    const SheetLayout layout = LayOutSheet(*c.vehicle, c.layer);
    for (int view = 0; view < ViewCount; ++view) {
      const SheetRect &r = layout.views[std::size_t(view)];
      const ViewScan scan(*c.vehicle, view, c.layer);
      EXPECT_EQ(r.width, scan.Width()) << "layer " << c.layer << " view " << view;
      EXPECT_EQ(r.height, scan.Height()) << "layer " << c.layer << " view " << view;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= layout.width &&
                  r.y + r.height <= layout.height)
          << "view " << view;
      for (int other = 0; other < view; ++other) {
        const SheetRect &o = layout.views[std::size_t(other)];
        const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                           o.y + o.height <= r.y;
        EXPECT_TRUE(apart) << "views " << other << " and " << view;
      }
    }
  }
}
