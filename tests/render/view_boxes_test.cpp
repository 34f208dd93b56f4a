/*
 * Checks the panel colours that DisplayPanelColors gives for a display mode and the door flags,
 * separately for left side, right side and ends.
 */
#include "core/model/vehicle.h"
#include "render/view_boxes.h"

#include <gtest/gtest.h>

using namespace kwy;

TEST(DisplayPanelColors, ColoursTellTheVariantOfEachSide) {
  const QRgb blue = 0xFFA6CAF0, green = 0xFFACEAB4, red = 0xFFEEAAAA, yellow = 0xFFEEE6AA;
  struct Case {
    int mode;
    std::uint32_t flags;
    QRgb left, right, ends;
  };
  // A door flag recolours only its own side, and only in the modes that show doors; the ends
  // follow the mode alone. Mode 5 gives opaque red everywhere.
  const Case cases[] = {
      {DisplayNormal, FlagDoorsLeft | FlagDoorsRight, blue, blue, blue},
      {DisplayExtraSide, FlagDoorsLeft, green, green, green},
      {DisplayDoors, FlagDoorsLeft, red, blue, blue},
      {DisplayDoors, FlagDoorsRight, blue, red, blue},
      {DisplayBoth, FlagDoorsLeft, yellow, green, green},
      {DisplayBoth, FlagDoorsRight, green, yellow, green},
      {5, 0, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
  };
  for (const Case &c : cases) {
    const PanelColors colors = DisplayPanelColors(c.mode, c.flags);
    EXPECT_EQ(colors.left, c.left) << c.mode;
    EXPECT_EQ(colors.right, c.right) << c.mode;
    EXPECT_EQ(colors.ends, c.ends) << c.mode;
  }
}
