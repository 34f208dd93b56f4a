/*
 * Puts vehicles together as a train in one picture and compares it, pixel by pixel, with the views
 * the renderer paints singly. The fixture owns three vehicles; a TrainPicture is built from
 * pointers to them and from settings, reports its cars with their rectangles and layers, and
 * paints itself whole or in part. The expected pixels are looked up through those same rectangles.
 * The last test checks which way of reading leaves a stored layer unmade.
 */
#include "render/paint_view.h"
#include "render/train_picture.h"

#include "core/codec/view_scan.h"
#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/model_samples.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kwy;

namespace {

// Three vehicles of different lengths and heights, every colour type in
// their views; the first has both zoom layers, the third zoom 2 only.
struct TrainTest : testing::Test {
  // The vehicles live here; `vehicles` only points to them, so both lists keep the same order.
  std::vector<std::unique_ptr<TVehicle>> owned;
  std::vector<const TVehicle *> vehicles;

  void SetUp() override {
    owned.push_back(test::SampleVehicle(1, true, true));
    owned.push_back(test::SampleVehicle(7));
    owned.push_back(test::SampleVehicle(12, true));
    for (const auto &v : owned)
      vehicles.push_back(v.get());
  }

  // Every pixel of a car as the renderer paints its view at the car's zoom,
  // but fully transparent where the word is Transparent.
  static void ExpectCarAsRendered(const QImage &picture, const TrainCar &car, NightMode night) {
    const QImage cells = PaintViewCells(*car.vehicle, car.view, car.layer, car.cellZoom, night);
    ASSERT_EQ(cells.size(), car.rect.size());
    const ConstViewPixels buffer = car.vehicle->ViewBuffer(car.view, car.layer);
    // The car shows the extent alone, so its rows count from the extent's top: with cellZoom 3,
    // pixel row 7 shows buffer row top + 2.
    const int top = ViewScan(*car.vehicle, car.view, car.layer).Top();
    for (int y = 0; y < cells.height(); ++y)
      for (int x = 0; x < cells.width(); ++x) {
        const PixelWord word = buffer.At(x / car.cellZoom, top + y / car.cellZoom);
        const QRgb shown = picture.pixel(car.rect.topLeft() + QPoint(x, y));
        if (word == Transparent) {
          ASSERT_EQ(qAlpha(shown), 0) << x << "," << y;
        } else {
          ASSERT_EQ(shown, cells.pixel(x, y)) << x << "," << y;
        }
      }
  }

  // Fully transparent outside every car.
  static void ExpectClearBetweenCars(const QImage &picture, const TrainPicture &train) {
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        bool inCar = false;
        for (const TrainCar &car : train.Cars())
          inCar = inCar || car.rect.contains(x, y);
        if (!inCar) {
          ASSERT_EQ(qAlpha(picture.pixel(x, y)), 0) << x << "," << y;
        }
      }
  }
};

} // namespace

TEST_F(TrainTest, VehiclesStandLeftToRightOnOneRailLineWithTheGapBetween) {
  struct Case {
    int zoom, gap;
    NightMode night;
  };
  for (const Case c : {Case{1, 1, NightMode::Daylight}, Case{3, 0, NightMode::Night01},
                       Case{2, 5, NightMode::Night012}}) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " gap " << c.gap);
    TrainSettings settings;
    settings.zoom = c.zoom;
    settings.gap = c.gap;
    settings.night = c.night;
    const TrainPicture train(vehicles, settings);
    ASSERT_EQ(train.Cars().size(), 3u);
    int x = 0;
    int height = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const TrainCar &car = train.Cars()[i];
      EXPECT_EQ(car.vehicle, vehicles[i]);
      EXPECT_EQ(car.view, 1);
      EXPECT_EQ(car.rect.left(), x);
      EXPECT_EQ(car.rect.size(),
                QSize(vehicles[i]->Length * c.zoom, vehicles[i]->SideHeight[LayerNormal] * c.zoom));
      // QRect::right() is the last column inside, hence the + 1. A car 30 pixels wide at 0 has
      // right() 29, and with zoom 2 and gap 5 the next one starts at 29 + 1 + 10 = 40.
      x = car.rect.right() + 1 + c.gap * c.zoom;
      height = std::max(height, car.rect.height());
    }
    // After the last car x has moved past a gap that the picture does not have, so it is taken
    // off.
    EXPECT_EQ(train.Size(), QSize(x - c.gap * c.zoom, height));
    // A second pass, because the common bottom line is known only once the tallest car is.
    for (const TrainCar &car : train.Cars())
      EXPECT_EQ(car.rect.bottom(), height - 1);
    const QImage picture = train.Paint();
    ASSERT_EQ(picture.size(), train.Size());
    for (const TrainCar &car : train.Cars())
      ExpectCarAsRendered(picture, car, c.night);
    ExpectClearBetweenCars(picture, train);
  }
}

TEST_F(TrainTest, AVehicleWithoutTheLayerAskedForStandsInItsNormalLayerToScale) {
  struct Case {
    int layer;
    std::vector<int> drawn; // the layer of each car
    int substituted;
  };
  const Case cases[] = {
      {LayerNormal, {LayerNormal, LayerNormal, LayerNormal}, 0},
      {LayerZoom2, {LayerZoom2, LayerNormal, LayerZoom2}, 1},
      {LayerZoom4, {LayerZoom4, LayerNormal, LayerNormal}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.layer);
    TrainSettings settings;
    settings.layer = c.layer;
    settings.zoom = 2;
    const TrainPicture train(vehicles, settings);
    ASSERT_EQ(train.Cars().size(), 3u);
    EXPECT_EQ(train.Substituted(), c.substituted);
    const QImage picture = train.Paint();
    for (std::size_t i = 0; i < 3; ++i) {
      const TrainCar &car = train.Cars()[i];
      EXPECT_EQ(car.layer, c.drawn[i]);
      // A substitute is enlarged by the ratio of the scales, so it stands as large as the layer
      // asked for would: with scales 4 and 1, cellZoom is 2 * 4 / 1 = 8, against 2 for a car that
      // has the layer.
      EXPECT_EQ(car.cellZoom, 2 * LayerScale(c.layer) / LayerScale(car.layer));
      ExpectCarAsRendered(picture, car, NightMode::Daylight);
    }
  }
}

TEST(TrainSideView, TheVariantsViewOrTheNearestTheVehicleHas) {
  constexpr std::uint32_t Extra = FlagExtraSide, Doors = FlagDoorsLeft;
  struct Case {
    int mode;
    std::uint32_t flags;
    int view;
  };
  // With DisplayBoth, a missing flag leaves the view of the other one, and view 1 remains when
  // both are missing. FlagDoorsRight alone does not lead to view 14, and mode 7 gives view 1
  // whatever the flags.
  const Case cases[] = {
      {DisplayNormal, Extra | Doors, 1},
      {DisplayExtraSide, Extra, 8},
      {DisplayExtraSide, 0, 1},
      {DisplayDoors, Doors, 14},
      {DisplayDoors, FlagDoorsRight, 1},
      {DisplayBoth, Extra | Doors, 15},
      {DisplayBoth, Doors, 14},
      {DisplayBoth, Extra, 8},
      {DisplayBoth, 0, 1},
      {7, Extra | Doors, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TrainSideView(c.mode, c.flags), c.view) << c.mode << " " << c.flags;
}

TEST_F(TrainTest, APartPaintedFromAnOriginIsThatPartOfTheWholePicture) {
  TrainSettings settings;
  settings.zoom = 3;
  settings.gap = 2;
  settings.layer = LayerZoom2;
  const TrainPicture train(vehicles, settings);
  const QImage whole = train.Paint();
  // At zoom 3 a gap of 2 is 6 pixels, so the second part starts with 5 columns of the first car
  // and 6 of the gap. Of the third only 10 x 5 pixels lie inside the picture. The last begins at
  // column 5, inside a cell and not at its left edge.
  const QRect parts[] = {
      {0, 0, 17, 9},
      {train.Cars()[0].rect.right() - 4, 3, 40, 20}, // across the end of a car and the gap
      {train.Size().width() - 10, train.Size().height() - 5, 30, 30}, // beyond the edges
      {5, 1, whole.width() - 6, whole.height() - 1},
  };
  for (const QRect &part : parts) {
    SCOPED_TRACE(testing::Message() << part.x() << "," << part.y());
    QImage tile(part.size(), QImage::Format_ARGB32_Premultiplied);
    // The tile starts opaque, so PaintArea must also clear what no car covers, beyond the
    // picture's edges too.
    tile.fill(0xFF123456u);
    train.PaintArea(tile, part.topLeft());
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) {
        const QPoint p = part.topLeft() + QPoint(x, y);
        const QRgb expected = whole.rect().contains(p) ? whole.pixel(p) : 0u;
        ASSERT_EQ(tile.pixel(x, y), expected) << x << "," << y;
      }
  }
}

TEST_F(TrainTest, VehiclesWithoutPixelsTakeNoRoom) {
  owned[1]->SideHeight[LayerNormal] = 0;
  const TrainPicture train(vehicles, {});
  ASSERT_EQ(train.Cars().size(), 2u);
  EXPECT_EQ(train.Cars()[1].vehicle, vehicles[2]);
  // One gap, not two: the skipped vehicle takes its gap with it.
  EXPECT_EQ(train.Cars()[1].rect.left(), vehicles[0]->Length + DefaultTrainGap);
  EXPECT_TRUE(TrainPicture({}, {}).Paint().isNull());
}

// A window paints the layers it shows again and again and keeps them made;
// small pictures of a whole document read them once and leave them as read.
TEST(TrainReading, OnceLeavesALayerAsReadAndMakeKeepsIt) {
  QTemporaryDir dir;
  TDocument doc;
  doc.FileName = dir.filePath("train.kwy");
  test::FillSampleDocument(doc);
  ASSERT_TRUE(SaveDocument(doc).ok);
  TDocument read;
  read.FileName = doc.FileName;
  ASSERT_TRUE(LoadDocument(read).ok);
  const TVehicle *stored = read.Fleets[0]->Vehicles[0].get();
  const TVehicle *made = doc.Fleets[0]->Vehicles[0].get();
  // If loading had already made the layer, the checks below could not tell the two ways of reading
  // apart.
  ASSERT_FALSE(stored->LayerMade(LayerNormal));

  // Once has to come before Make, since Make leaves the layer made in the vehicle itself, though
  // it is reached through a const pointer.
  const QImage once = TrainPicture({&stored, 1}, {}, LayerReading::Once).Paint();
  EXPECT_FALSE(stored->LayerMade(LayerNormal));
  EXPECT_EQ(once, TrainPicture({&made, 1}, {}).Paint());
  const QImage kept = TrainPicture({&stored, 1}, {}, LayerReading::Make).Paint();
  EXPECT_TRUE(stored->LayerMade(LayerNormal));
  EXPECT_EQ(kept, once);
}
