/*
 * Checks which view number ViewOfBox gives for a box tag, a display variant and the door flags,
 * and which tags and variants get no view.
 */
#include "core/model/vehicle.h"
#include "core/tools/box_tags.h"

#include <gtest/gtest.h>

using namespace kwy;

TEST(ViewOfBox, ViewsOfTheDisplayVariants) {
  const std::uint32_t none = 0, right = FlagDoorsRight, left = FlagDoorsLeft;
  struct Case {
    int tag;
    std::uint32_t flags;
    int views[4]; // for the variants normal, extra side, doors, both
  };
  // A door view needs the flag of the box's own side: BoxRight in variant 2 gives 12 with the
  // right flag, but with the left one it stays at 0.
  const Case cases[] = {
      {BoxRight, none, {0, 9, 0, 9}},    {BoxRight, right, {0, 9, 12, 13}},
      {BoxRight, left, {0, 9, 0, 9}},    {BoxLeft, none, {1, 8, 1, 8}},
      {BoxLeft, left, {1, 8, 14, 15}},   {BoxLeft, right, {1, 8, 1, 8}},
      {BoxRoofS, right, {2, 11, 2, 11}}, {BoxRoofN, left, {4, 10, 4, 10}},
      {BoxFrontS, none, {3, 3, 3, 3}},   {BoxRearN, none, {5, 5, 5, 5}},
      {Box2FrontN, none, {6, 6, 6, 6}},  {Box2RearS, none, {7, 7, 7, 7}},
  };
  for (const Case &c : cases)
    for (int mode = 0; mode < 4; ++mode)
      EXPECT_EQ(ViewOfBox(c.tag, mode, c.flags), c.views[mode]) << c.tag << " mode " << mode;
}

TEST(ViewOfBox, NoViewForUnknownVariantsAndTags) {
  for (const int tag : {BoxRight, BoxLeft, BoxRoofS, BoxRoofN}) {
    EXPECT_FALSE(ViewOfBox(tag, 4, 0));
    EXPECT_FALSE(ViewOfBox(tag, -1, 0));
  }
  // BoxFrontS has view 3 in each variant, so even variant 4 yields it.
  EXPECT_EQ(ViewOfBox(BoxFrontS, 4, 0), 3);
  EXPECT_FALSE(ViewOfBox(8, 0, 0));
  EXPECT_FALSE(ViewOfBox(-1, 0, 0));
}
