#include "render/display_color.h"
#include "render/vehicle_thumbnail.h"

#include "render_test_support.h"

#include <gtest/gtest.h>

using namespace kwy;

namespace {

constexpr QRgb Background = 0xFF123456u;

// The vehicle of the catalogue: its side views filled with one colour over
// the extent (side height 10 of 14 rows: the bottom rows).
TVehicle Painted(bool zoom2) {
  TVehicle v;
  v.Length = 30;
  v.SideHeight[LayerNormal] = 10;
  for (int view : {0, 1}) {
    const ViewPixels b = v.ViewBuffer(view, LayerNormal);
    for (int y = 4; y < 14; ++y)
      for (int x = 0; x < 30; ++x)
        b.At(x, y) = view == 0 ? 0x000000FFu : 0x0000FF00u;
  }
  if (zoom2)
    v.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  return v;
}

QImage Row(const TVehicle &v) {
  QImage row(241, 31, QImage::Format_ARGB32);
  row.fill(Background);
  DrawVehicleThumbnail(row, v);
  return row;
}

} // namespace

TEST(VehicleThumbnail, SidesBesideTheMiddleAtTheSameSizeWithAndWithoutZoom2) {
  const QRgb right = DisplayColor(0x000000FFu, NightMode::Daylight);
  const QRgb left = DisplayColor(0x0000FF00u, NightMode::Daylight);
  const QImage plain = Row(Painted(false));
  const QImage zoomed = Row(Painted(true));
  // W = 241: W/4 = 60, so the right side ends at 2 * 60 - 4 - 1 = 115 and
  // the left one starts at 2 * 60 + 4 = 124.
  for (const QImage *row : {&plain, &zoomed}) {
    const QRect r = PixelsOf(*row, right);
    const QRect l = PixelsOf(*row, left);
    EXPECT_EQ(r.right(), 115);
    EXPECT_EQ(l.left(), 124);
    EXPECT_EQ(r.size(), QSize(60, 20));
    EXPECT_EQ(l.size(), QSize(60, 20));
    EXPECT_EQ(row->pixel(0, 0), Background); // nothing drawn where the views are transparent
  }
  EXPECT_EQ(PixelsOf(plain, right).top(), 2 + 2 * 4);  // 2 x 2 blocks from cell row 1
  EXPECT_EQ(PixelsOf(zoomed, right).top(), 1 + 2 * 4); // pixel for pixel from row 1
}
