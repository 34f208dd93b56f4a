/*
 * Builds zoom archives in memory, reads them into catalogue vehicles and checks which vehicles
 * received a zoom layer and from which record. Every record is painted with its own seed, so
 * comparing one pixel of the loaded layer with SamplePixel of that seed identifies its source. The
 * first three tests call ReadStandardZoom on bytes; the last goes through files, where
 * LoadStandardZoom must fill the catalogue vehicles before ImportCopy makes a copy with standard
 * or alternative layers.
 */
#include "core/import/game_import.h"
#include "core/import/game_installation.h"
#include "core/import/game_paths.h"
#include "core/import/zoom_archive.h"
#include "core/save/zoom_save.h"

#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kwy;
using fixture::ZoomKey;

namespace {

// Catalogue vehicles of set 5000: normal layers only, with the Numbers given.
std::vector<std::unique_ptr<TVehicle>> SetOf(std::initializer_list<int> numbers) {
  std::vector<std::unique_ptr<TVehicle>> vehicles;
  for (const int n : numbers) {
    // All vehicles come from the same sample 7 and so have equal sizes; only Number, which the
    // archive keys refer to, tells them apart.
    vehicles.push_back(test::SampleVehicle(7));
    vehicles.back()->Number = std::uint16_t(n);
  }
  return vehicles;
}

// The zoom layer `layer` that sample vehicle `seed` (of the sizes of SetOf)
// has, as a record.
QByteArray SampleRecord(int seed, int layer) {
  // The sizes must be those of SetOf, since a record whose stored length differs from the
  // vehicle's is refused. The seed changes only the painted pixels.
  auto v = test::SampleVehicle(7, true, true);
  test::PaintLayer(*v, layer, seed);
  return fixture::ZoomRecord(*v, layer);
}

PixelWord FirstPixel(const TVehicle &v, int layer) {
  // Takes the bottom left pixel of view 0 to stand for the whole layer.
  const ConstViewPixels side = v.ViewBuffer(0, layer);
  return side.At(0, side.height - 1);
}

PixelWord SamplePixel(int seed, int layer) {
  // The expected pixel comes straight from a painted sample, without passing through an archive.
  auto v = test::SampleVehicle(7, true, true);
  test::PaintLayer(*v, layer, seed);
  return FirstPixel(*v, layer);
}

} // namespace

// Records may stand in any order and among those of other sets: vehicle 2 comes before vehicle 0
// here, and number 9, which has no vehicle, is passed over. Vehicle 1 has no record and must stay
// without the layer.
TEST(ZoomArchive, ScansWordByWordForTheSet) {
  for (const int layer : {LayerZoom2, LayerZoom4}) {
    SCOPED_TRACE(layer);
    const int s = LayerScale(layer);
    const QByteArray archive = fixture::ZoomArchive(
        s, {{ZoomKey(5001, 0), SampleRecord(90, layer)}, // another set first
            {ZoomKey(4999, 2), SampleRecord(91, layer)},
            {ZoomKey(5000, 9), SampleRecord(92, layer)}, // no vehicle 9 in the set
            {ZoomKey(5000, 2), SampleRecord(12, layer)},
            {ZoomKey(5000, 0), SampleRecord(10, layer)}});
    const auto vehicles = SetOf({0, 1, 2});
    std::vector<int> progress;
    ASSERT_TRUE(ReadStandardZoom(archive, 5000, layer, vehicles,
                                 [&](int set) { progress.push_back(set); }));
    ASSERT_TRUE(vehicles[0]->ZoomPresent[layer]);
    EXPECT_FALSE(vehicles[1]->ZoomPresent[layer]);
    ASSERT_TRUE(vehicles[2]->ZoomPresent[layer]);
    // The two zoom layers are 0 and 1, so 1 - layer is the other one, which must stay untouched.
    EXPECT_FALSE(vehicles[0]->ZoomPresent[1 - layer]);
    EXPECT_EQ(FirstPixel(*vehicles[0], layer), SamplePixel(10, layer));
    EXPECT_EQ(FirstPixel(*vehicles[2], layer), SamplePixel(12, layer));
    EXPECT_EQ(vehicles[0]->ZoomText[layer], QStringLiteral("zoom %1 of 7").arg(s));
    // Five records from three sets give three calls, so progress follows the sets and not the
    // single records.
    EXPECT_EQ(progress.size(), 3u);
    // An archive of the other scale is not one for this layer.
    const auto other = SetOf({0});
    // The scales are 2 and 4, so 6 - s gives the other one.
    EXPECT_FALSE(ReadStandardZoom(fixture::ZoomArchive(6 - s, {}), 5000, layer, other));
  }
}

// The scan ends once as many records were counted as the set has vehicles, here two. The first
// record, whose own key differs from the index, is not counted; the refused one counts as one and
// seed 21 as two. Seed 22 is therefore never reached, although it names vehicle 0 as well.
TEST(ZoomArchive, RecordsThatDoNotMatchOrAreRefused) {
  auto shorter = test::SampleVehicle(7, true);
  shorter->Length = std::uint16_t(shorter->Length - 2); // stored length of another vehicle
  const QByteArray archive = fixture::ZoomArchive(
      2, {{ZoomKey(5000, 0), SampleRecord(20, LayerZoom2), ZoomKey(5000, 3)}, // key differs
          {ZoomKey(5000, 1), fixture::ZoomRecord(*shorter, LayerZoom2)},      // code 4, counted
          {ZoomKey(5000, 0), SampleRecord(21, LayerZoom2)},
          {ZoomKey(5000, 0), SampleRecord(22, LayerZoom2)}}); // after the count is reached
  const auto vehicles = SetOf({0, 1});
  ASSERT_TRUE(ReadStandardZoom(archive, 5000, LayerZoom2, vehicles));
  ASSERT_TRUE(vehicles[0]->ZoomPresent[LayerZoom2]);
  EXPECT_EQ(FirstPixel(*vehicles[0], LayerZoom2), SamplePixel(21, LayerZoom2));
  EXPECT_FALSE(vehicles[1]->ZoomPresent[LayerZoom2]);
}

TEST(ZoomArchive, DamagedArchivesEndTheScan) {
  const QByteArray archive =
      fixture::ZoomArchive(4, {{ZoomKey(5000, 0), SampleRecord(30, LayerZoom4)},
                               {ZoomKey(5000, 1), SampleRecord(31, LayerZoom4)}});
  // Every cut inside the header and the index, then cuts through the records.
  std::vector<qsizetype> cuts;
  for (qsizetype n = 0; n < 64; ++n)
    cuts.push_back(n);
  // The step is a 97th of the archive, which keeps the number of cuts near a hundred whatever the
  // size of the records.
  for (qsizetype n = 64; n <= archive.size(); n += archive.size() / 97)
    cuts.push_back(n);
  for (const qsizetype n : cuts) {
    const auto vehicles = SetOf({0, 1});
    // The return value is left open because it depends on where the cut falls. What must hold is
    // that a layer marked present has extents that fit.
    ReadStandardZoom(archive.left(n), 5000, LayerZoom4, vehicles);
    for (const auto &v : vehicles)
      if (v->ZoomPresent[LayerZoom4]) {
        ASSERT_TRUE(v->ExtentsFit(LayerZoom4));
      }
  }
  QByteArray far = archive;
  const qsizetype index = far.indexOf('\x1A') + 5;
  far[index + 7] = char(0x80); // distance of the first word: far before the start
  // An unusable distance costs only its own record: the scan goes on and vehicle 1 still gets its
  // layer.
  const auto vehicles = SetOf({0, 1});
  ASSERT_TRUE(ReadStandardZoom(far, 5000, LayerZoom4, vehicles));
  EXPECT_FALSE(vehicles[0]->ZoomPresent[LayerZoom4]);
  EXPECT_TRUE(vehicles[1]->ZoomPresent[LayerZoom4]);
}

// Seed 40 marks the alternative zoom 2 layer, 41 the standard one and 42 the standard zoom 4
// layer. Choosing an alternative that has no file leaves the copy without that layer; it does not
// fall back to the standard one.
TEST(GameImport, AlternativeReplacesStandardOnlyWhenChosen) {
  QTemporaryDir dir;
  // The trailing slash is needed because file names are appended to the folder as they are.
  const QString folder = dir.path() + u'/';
  auto alternative = test::SampleVehicle(7, true, true);
  test::PaintLayer(*alternative, LayerZoom2, 40);
  ASSERT_TRUE(QDir().mkpath(folder + "ZOOM2"));
  ASSERT_TRUE(WriteZoomFile(*alternative, folder + "ZOOM2/05000-03.fz2", LayerZoom2));
  ASSERT_TRUE(fixture::WriteFile(
      folder + "kolp.fz2",
      fixture::ZoomArchive(2, {{ZoomKey(5000, 3), SampleRecord(41, LayerZoom2)}})));
  ASSERT_TRUE(fixture::WriteFile(
      folder + "KOLP.FZ4",
      fixture::ZoomArchive(4, {{ZoomKey(5000, 3), SampleRecord(42, LayerZoom4)}})));
  const auto set = SetOf({3});
  ASSERT_TRUE(LoadStandardZoom(folder, 5000, LayerZoom2, set).ok);
  ASSERT_TRUE(LoadStandardZoom(folder, 5000, LayerZoom4, set).ok);
  const TVehicle &source = *set[0];
  ASSERT_TRUE(source.ZoomPresent[LayerZoom2] && source.ZoomPresent[LayerZoom4]);

  struct Case {
    ZoomChoice choice;
    bool zoom2;
    PixelWord pixel2;
    bool zoom4;
  };
  const Case cases[] = {
      {{false, false}, true, SamplePixel(41, LayerZoom2), true},
      {{true, false}, true, SamplePixel(40, LayerZoom2), true},
      {{false, true}, true, SamplePixel(41, LayerZoom2), false}, // no alternative zoom 4
      {{true, true}, true, SamplePixel(40, LayerZoom2), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.choice.alternative2 << c.choice.alternative4);
    const auto copy = ImportCopy(source, folder, 5000, c.choice);
    ASSERT_EQ(copy->ZoomPresent[LayerZoom2], c.zoom2);
    EXPECT_EQ(FirstPixel(*copy, LayerZoom2), c.pixel2);
    EXPECT_EQ(copy->ZoomPresent[LayerZoom4], c.zoom4);
    EXPECT_EQ(copy->ZoomFilePos, source.ZoomFilePos);
    test::ExpectSameVehicle(*copy, source, false);
  }
  // The catalogue vehicle itself never changes.
  EXPECT_EQ(FirstPixel(source, LayerZoom2), SamplePixel(41, LayerZoom2));

  // A set without vehicles is no failure as long as the archive can be read.
  EXPECT_TRUE(LoadStandardZoom(folder, 5000, LayerZoom2, {}).ok);
  QTemporaryDir empty;
  const ZoomArchiveLoad missing = LoadStandardZoom(empty.path() + u'/', 5000, LayerZoom4, set);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.path, empty.path() + "/kolp.fz4");
}
