/*
 * Checks list pictures against the painters used elsewhere, pixel by pixel: a vehicle's against
 * the editor box at the same zoom, a fleet's against the left end of its painted train. Where
 * nothing can be shown, with pictures off or a fleet without vehicles, a null image is expected.
 */
#include "render/list_pictures.h"
#include "render/paint_view.h"
#include "render/train_picture.h"

#include "core/codec/view_scan.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

using namespace kwy;

// What a list shows of a vehicle is what the editor's left box shows at the
// same zoom, without its overlays (the steam frames) and with the
// transparent pixels left out.
TEST(ListPictures, AVehicleAsTheEditorsLeftBoxShowsIt) {
  const auto vehicle = test::SampleVehicle(3, true);
  vehicle->SteamCount = 0;
  EXPECT_TRUE(VehicleListPicture(*vehicle, ListPictures::Off).isNull());
  for (const ListPictures size : {ListPictures::Small, ListPictures::Large}) {
    const int zoom = ListPictureZoom(size);
    SCOPED_TRACE(zoom);
    const QImage picture = VehicleListPicture(*vehicle, size);
    QImage box;
    ASSERT_EQ(PaintView(box, *vehicle, BoxLeft, {LayerNormal, DisplayNormal, zoom}, {}),
              PaintOutcome::Painted);
    // Must hold before the loop below, which reads both images by the box's coordinates.
    ASSERT_EQ(picture.size(), box.size());
    EXPECT_LE(picture.height(), ListPictureHeight(size));
    const ConstViewPixels side = vehicle->ViewBuffer(1, LayerNormal);
    const int top = ViewScan(*vehicle, 1, LayerNormal).Top();
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x) {
        // Maps a screen pixel back to its buffer word: at zoom 2, rows 6 and 7 both read buffer
        // row top + 3.
        const bool transparent = side.At(x / zoom, top + y / zoom) == Transparent;
        ASSERT_EQ(picture.pixel(x, y), transparent ? 0u : box.pixel(x, y)) << x << "," << y;
      }
  }
}

TEST(ListPictures, AFleetAsTheBeginningOfItsTrain) {
  TFleet fleet;
  EXPECT_TRUE(FleetListPicture(fleet, ListPictures::Small).isNull());
  for (int i = 0; i < MaxVehiclesPerFleet; ++i) {
    fleet.Vehicles.push_back(test::SampleVehicle(i));
    // Full-length vehicles make the train long, so the strip has to cut it off.
    fleet.Vehicles.back()->Length = MaxLength;
  }
  std::vector<const TVehicle *> vehicles;
  for (const auto &v : fleet.Vehicles)
    vehicles.push_back(v.get());
  TrainSettings settings;
  // Has to match the zoom of the Large strip, or heights and pixels below differ.
  settings.zoom = 2;
  const QImage train = TrainPicture(vehicles, settings).Paint();
  const QImage strip = FleetListPicture(fleet, ListPictures::Large);
  ASSERT_EQ(strip.size(), QSize(ListStripWidth, train.height()));
  EXPECT_EQ(strip, train.copy(0, 0, ListStripWidth, train.height()));
  EXPECT_LE(strip.height(), ListPictureHeight(ListPictures::Large));
}
