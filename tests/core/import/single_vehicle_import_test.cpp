/*
 * Each test fills UfgFile and UzzFile values, turns them into bytes with WriteUfg and WriteUzz,
 * runs the import on those bytes and checks the resulting TDocument. ReadGraphics covers the
 * graphics half alone, ConvertSingleVehicleFiles joins graphics and companion data in memory, and
 * ImportSingleVehicleFiles starts from a path and finds the companion on disk. The tiles carry a
 * computed pattern, so a check of a view's pixels tells which tile was drawn and where. The tests
 * share only the helpers and the two default values below, and can run in any order.
 */
#include "core/codec/legacy_codec.h"
#include "core/import/single_vehicle_import.h"
#include "core/import/ufg_file.h"
#include "core/import/uzz_file.h"
#include "support/ufg_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::testing;
using namespace Qt::StringLiterals;

namespace {

// Fleets and vehicles carry this name until a companion record supplies another, so finding it in
// a result means that no name was applied.
const QString Unnamed = QStringLiteral("???");
// The flags of a vehicle that got no companion record: FlagMotorized (0x8000), FlagRunCoded
// (0x0200) and FlagSingleEnded (0x0001). A record replaces this value and does not add to it:
// stored flags of 0 give 0x0200, not 0x8201.
constexpr std::uint32_t NewVehicleFlags = 0x8201;

// A tile whose codes differ from byte to byte and from tile to tile, so that
// a pixel shows which tile it came from and where in it.
QByteArray PatternTile(int bytes, int seed) {
  // Codes run from 1 to 62 and are never 0. Each seed shifts the pattern by 5, so tile 0 begins
  // with 1 and tile 1 with 6; only seeds that differ by a multiple of 62 would give equal tiles.
  QByteArray tile(bytes, '\0');
  for (int k = 0; k < bytes; ++k)
    tile[k] = char(1 + (k + 5 * seed) % 62);
  return tile;
}

UfgFleet FleetWithTiles(int large, int small) {
  UfgFleet fleet;
  for (int t = 0; t < large; ++t)
    fleet.largeTiles.push_back(PatternTile(UfgLargeTileBytes, t));
  // Seeds from 20 on keep the small tiles apart from the large ones. The first small tile begins
  // with 1 + 100 % 62 = 39, so a roof drawn from the large tiles would fail its check. This holds
  // for up to 20 large tiles.
  for (int t = 0; t < small; ++t)
    fleet.smallTiles.push_back(PatternTile(UfgSmallTileBytes, 20 + t));
  return fleet;
}

// A vehicle of `cells` cells whose every cell names tile 0.
UfgVehicle PlainVehicle(int cells) {
  UfgVehicle v;
  // A zero byte also carries neither the 0x80 nor the 0x40 mark, so row 0 of such a vehicle places
  // no steam point.
  for (QByteArray &row : v.rows)
    row = QByteArray(cells, '\0');
  return v;
}

UfgVehicle Vehicle(QByteArray row0, QByteArray row1, QByteArray row2, QByteArray row3) {
  return UfgVehicle{{row0, row1, row2, row3}};
}

std::unique_ptr<TDocument> ReadGraphics(const UfgFile &file, UfgReadResult *result = nullptr) {
  auto doc = std::make_unique<TDocument>();
  // No companion data takes part here, so names and flags in the document stay at their defaults.
  // The read result is handed out only to callers that ask for it.
  const UfgReadResult r = ReadUfgFile(WriteUfg(file), *doc);
  if (result)
    *result = r;
  return doc;
}

// Whether the `rows` x 8 pixels at (left, top) of `view` show `tile`.
::testing::AssertionResult ShowsTile(ConstViewPixels view, const QByteArray &tile, int left,
                                     int top) {
  // The number of rows follows from the tile's size at 8 bytes a row, so one check serves large
  // and small tiles. It stops at the first wrong pixel and names it.
  for (int r = 0; r < tile.size() / 8; ++r)
    for (int i = 0; i < 8; ++i)
      if (view.At(left + i, top + r) != LegacyColor(std::uint8_t(tile[8 * r + i])))
        return ::testing::AssertionFailure() << "pixel (" << left + i << ", " << top + r << ")";
  return ::testing::AssertionSuccess();
}

// Whether every pixel of `view` outside the `width` x `height` block at the
// top left is transparent.
bool TransparentOutside(ConstViewPixels view, int width, int height) {
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x)
      if ((x >= width || y >= height) && view.At(x, y) != Transparent)
        return false;
  return true;
}

// A block of 0 x 0 leaves every pixel outside it, so the whole view is checked.
bool AllTransparent(ConstViewPixels view) { return TransparentOutside(view, 0, 0); }

} // namespace

// Only the last extension after the last separator is replaced, and both "/" and "\" separate
// folders. A dot in a folder name such as "sets.v2" must not be taken for the start of an
// extension, or "sets.v2/old" would become "sets.uzz". The new extension is lower case even after
// ".UFG".
TEST(SingleVehicleImport, CompanionReplacesOnlyTheFileNamesExtension) {
  const struct {
    const char *graphics;
    const char *companion;
  } cases[] = {
      {"old.rev.ufg", "old.rev.uzz"},
      {"sets/old.UFG", "sets/old.uzz"},
      {"sets.v2/old", "sets.v2/old.uzz"},
      {"old", "old.uzz"},
      {"C:\\sets.v2\\old", "C:\\sets.v2\\old.uzz"},
      {"C:\\sets.v2\\old.ufg", "C:\\sets.v2\\old.uzz"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CompanionPath(QString::fromLatin1(c.graphics)), QString::fromLatin1(c.companion))
        << c.graphics;
}

TEST(SingleVehicleImport, ViewsAreBuiltFromTilesInTheirRowOrder) {
  UfgFile file;
  file.header = "Old set\r\nsecond line";
  UfgFleet fleet = FleetWithTiles(6, 6);
  // Row 0 feeds the right side and row 2 the left side with large tiles; rows 1 and 3 feed roof S
  // and roof N with small ones. The _ba literals pass their length along, so the leading zero byte
  // counts as a cell instead of ending the string.
  fleet.vehicles.push_back(Vehicle("\0\1\2"_ba, "\0\1\2"_ba, "\3\4\5"_ba, "\3\4\5"_ba));
  file.fleets.push_back(fleet);
  UfgReadResult result;
  const auto doc = ReadGraphics(file, &result);

  EXPECT_TRUE(result.complete);
  EXPECT_EQ(result.indexEntries, 1);
  EXPECT_EQ(doc->InfoText, "Old set\r\nsecond line");
  ASSERT_EQ(doc->Fleets.size(), 1u);
  EXPECT_EQ(doc->Fleets[0]->Name, Unnamed);
  ASSERT_EQ(doc->Fleets[0]->Vehicles.size(), 1u);
  const TVehicle &v = *doc->Fleets[0]->Vehicles[0];
  // Three cells of 8 pixels give the length of 24, and three small tiles of 4 pixel rows, stacked
  // along the roof, give the roof height of 12.
  EXPECT_EQ(v.Length, 24);
  EXPECT_EQ(v.SideHeight[LayerNormal], 14);
  EXPECT_EQ(v.Width[LayerNormal], 8);
  EXPECT_EQ(v.FrontHeight[LayerNormal], 2);
  EXPECT_EQ(v.ViewExtent(2, LayerNormal).height, 12);
  EXPECT_EQ(v.Flags[LayerNormal], NewVehicleFlags);
  EXPECT_EQ(v.Info[0], Unnamed);
  EXPECT_EQ(v.SteamCount, 0);
  // Without a start mark in row 0 each steam value keeps its default of 1.
  for (std::int16_t s : v.Steam)
    EXPECT_EQ(s, 1);
  EXPECT_FALSE(v.ZoomPresent[0] || v.ZoomPresent[1]);

  // The right side and roof S read their rows backwards, the left side and
  // roof N forwards.
  const int rightTiles[] = {2, 1, 0}, leftTiles[] = {3, 4, 5};
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(ShowsTile(v.ViewBuffer(0, LayerNormal), fleet.largeTiles[rightTiles[c]], 8 * c, 0));
    EXPECT_TRUE(ShowsTile(v.ViewBuffer(1, LayerNormal), fleet.largeTiles[leftTiles[c]], 8 * c, 0));
    EXPECT_TRUE(ShowsTile(v.ViewBuffer(2, LayerNormal), fleet.smallTiles[rightTiles[c]], 0, 4 * c));
    EXPECT_TRUE(ShowsTile(v.ViewBuffer(4, LayerNormal), fleet.smallTiles[leftTiles[c]], 0, 4 * c));
  }
  EXPECT_TRUE(TransparentOutside(v.ViewBuffer(0, LayerNormal), 24, 14));
  EXPECT_TRUE(TransparentOutside(v.ViewBuffer(1, LayerNormal), 24, 14));
  EXPECT_TRUE(TransparentOutside(v.ViewBuffer(2, LayerNormal), 8, 12));
  EXPECT_TRUE(TransparentOutside(v.ViewBuffer(4, LayerNormal), 8, 12));
  // The four rows of a vehicle fill views 0, 1, 2 and 4 only, so the other twelve have no source
  // and must come out empty.
  for (int view : {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
    EXPECT_TRUE(AllTransparent(v.ViewBuffer(view, LayerNormal))) << "view " << view;
}

// Bit 0x80 in row 0 marks the cell where the steam point starts, and bit 0x40 in a later cell adds
// 8 to its length. The start lies at 8 * cell + 4 and the length begins at 4. For 05 83 41 42 the
// start is cell 1, so x is 8 + 4 = 12, and two extend marks give 4 + 2 * 8 = 20. A further 0x80
// neither starts a second point nor ends the first, as 80 C0 80 40 shows.
TEST(SingleVehicleImport, RowZeroMarksPlaceOneSteamPoint) {
  const struct {
    QByteArray row0;
    int count, x, length;
  } cases[] = {
      {"\x05\x83\x41\x42"_ba, 1, 12, 20}, {"\x00\x00\x00\x00"_ba, 0, 1, 1},
      {"\x41\x00\x80\x00"_ba, 1, 20, 4}, // an extend mark before the start does nothing
      {"\xC0\x00\x00\x00"_ba, 1, 4, 4},  // the start byte does not extend itself
      {"\x80\xC0\x80\x40"_ba, 1, 4, 20}, // both marks after the start extend
  };
  for (const auto &c : cases) {
    UfgFile file;
    UfgFleet fleet = FleetWithTiles(6, 1);
    fleet.vehicles.push_back(
        Vehicle(c.row0, QByteArray(4, '\0'), QByteArray(4, '\0'), QByteArray(4, '\0')));
    file.fleets.push_back(fleet);
    const auto doc = ReadGraphics(file);
    const TVehicle &v = *doc->Fleets[0]->Vehicles[0];
    EXPECT_EQ(v.SteamCount, c.count) << c.row0.toHex().constData();
    EXPECT_EQ(v.Steam[0], c.x) << c.row0.toHex().constData();
    // The second value does not depend on the cell: it is 9 whenever a point is placed and stays
    // at 1 otherwise.
    EXPECT_EQ(v.Steam[1], c.count ? 9 : 1) << c.row0.toHex().constData();
    EXPECT_EQ(v.Steam[2], c.length) << c.row0.toHex().constData();
    for (int k = 3; k < 9; ++k)
      EXPECT_EQ(v.Steam[k], 1);
  }

  // The marks are not part of the tile numbers: 0x05, 0x83, 0x41, 0x42 name
  // tiles 5, 3, 1, 2, read backwards by the right side.
  UfgFile file;
  // Six large tiles are needed because the row names tile 5; a number beyond the table would leave
  // its cell transparent.
  UfgFleet fleet = FleetWithTiles(6, 1);
  fleet.vehicles.push_back(Vehicle("\x05\x83\x41\x42"_ba, QByteArray(4, '\0'), QByteArray(4, '\0'),
                                   QByteArray(4, '\0')));
  file.fleets.push_back(fleet);
  const auto doc = ReadGraphics(file);
  const ConstViewPixels right = doc->Fleets[0]->Vehicles[0]->ViewBuffer(0, LayerNormal);
  const int tiles[] = {2, 1, 3, 5};
  for (int c = 0; c < 4; ++c)
    EXPECT_TRUE(ShowsTile(right, fleet.largeTiles[tiles[c]], 8 * c, 0)) << "cell " << c;
}

// The import must not cut a document down to what the editor lets a user create. Twelve fleets,
// the last with twenty vehicles, have to arrive in full and without a warning.
TEST(SingleVehicleImport, BeyondEditingLimitsEverythingIsImported) {
  UfgFile ufg;
  UzzFile uzz;
  for (int f = 0; f < 12; ++f) {
    UfgFleet fleet = FleetWithTiles(1, 1);
    UzzFleet names;
    names.name = "Fleet " + QByteArray::number(f);
    names.strings = {"Car " + QByteArray::number(f)};
    // Only the last fleet gets twenty vehicles. The checks then look at the last vehicle of the
    // last fleet, which comes out right only if all records before it were read in step.
    for (int k = 0; k < (f == 11 ? 20 : 2); ++k) {
      fleet.vehicles.push_back(PlainVehicle(4));
      names.vehicles.push_back({0x8000, {0}});
    }
    ufg.fleets.push_back(fleet);
    uzz.fleets.push_back(names);
  }
  const SingleVehicleImport result = ConvertSingleVehicleFiles(WriteUfg(ufg), WriteUzz(uzz));

  EXPECT_EQ(result.failure, ImportFailure::None);
  EXPECT_TRUE(result.warnings.empty());
  ASSERT_TRUE(result.document);
  const TDocument &doc = *result.document;
  // The result is a new document that counts as changed and has no file of its own, although it
  // was read from existing data.
  EXPECT_TRUE(doc.Modified);
  EXPECT_FALSE(doc.Named);
  EXPECT_TRUE(doc.FileName.isEmpty());
  ASSERT_EQ(doc.Fleets.size(), 12u);
  EXPECT_EQ(doc.Fleets[11]->Name, "Fleet 11");
  ASSERT_EQ(doc.Fleets[11]->Vehicles.size(), 20u);
  EXPECT_EQ(doc.Fleets[11]->Vehicles[19]->Info[0], "Car 11");
  EXPECT_EQ(doc.Fleets[11]->Vehicles[19]->Flags[LayerNormal], FlagRunCoded | FlagMotorized);
}

// Records are matched to fleets and vehicles by position, and whatever has no record keeps its
// defaults. Only a difference in the number of fleets gives a warning; the missing vehicle records
// in the first two fleets give none of their own.
TEST(SingleVehicleImport, CompanionRecordsMissingForSomeFleetsAndVehicles) {
  UfgFile ufg;
  for (int f = 0; f < 3; ++f) {
    UfgFleet fleet = FleetWithTiles(1, 1);
    for (int k = 0; k < 3; ++k)
      fleet.vehicles.push_back(PlainVehicle(2));
    ufg.fleets.push_back(fleet);
  }
  UzzFile uzz;
  UzzFleet first;
  first.name = "Express";
  first.strings = {"Engine", "Coach", "built 1910"};
  // Each record holds the stored flags and then string numbers, which fill Info in order. Numbers
  // 0 and 2 therefore put "Engine" in Info[0] and "built 1910" in Info[1].
  first.vehicles = {{0x0001, {0, 2}}, {0x0040, {}}}; // the third vehicle has no record
  UzzFleet second;
  second.name = "Goods";
  uzz.fleets = {first, second}; // the third fleet has no record

  const SingleVehicleImport result = ConvertSingleVehicleFiles(WriteUfg(ufg), WriteUzz(uzz));
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0], ImportWarning::FleetCountMismatch);
  EXPECT_EQ(ImportWarningText(result.warnings[0]), 557);
  const TDocument &doc = *result.document;
  ASSERT_EQ(doc.Fleets.size(), 3u);
  EXPECT_EQ(doc.Fleets[0]->Name, "Express");
  EXPECT_EQ(doc.Fleets[1]->Name, "Goods");
  EXPECT_EQ(doc.Fleets[2]->Name, Unnamed);

  const auto &vehicles = doc.Fleets[0]->Vehicles;
  EXPECT_EQ(vehicles[0]->Info[0], "Engine");
  EXPECT_EQ(vehicles[0]->Info[1], "built 1910");
  EXPECT_EQ(vehicles[0]->Flags[LayerNormal], FlagRunCoded | FlagSingleEnded);
  // A record of only the end value sets the flags and leaves the name.
  EXPECT_EQ(vehicles[1]->Info[0], Unnamed);
  EXPECT_EQ(vehicles[1]->Flags[LayerNormal], FlagRunCoded | FlagRev);
  // These three stand for the three ways to lack a record: a vehicle past the records of its
  // fleet, a fleet record without vehicles, and a fleet without a record.
  for (const TVehicle *v :
       {vehicles[2].get(), doc.Fleets[1]->Vehicles[0].get(), doc.Fleets[2]->Vehicles[2].get()}) {
    EXPECT_EQ(v->Info[0], Unnamed);
    EXPECT_EQ(v->Flags[LayerNormal], NewVehicleFlags);
  }

  // More companion records than fleets: also a mismatch, the surplus unread.
  uzz.fleets = {first, second, second, second};
  const SingleVehicleImport more = ConvertSingleVehicleFiles(WriteUfg(ufg), WriteUzz(uzz));
  EXPECT_EQ(more.warnings, std::vector<ImportWarning>{ImportWarning::FleetCountMismatch});
  EXPECT_EQ(more.document->Fleets[2]->Name, "Goods");
}

// Of the stored flags only 0x8041 passes, and 0x0200 is added in every case. So 0xFFFF becomes
// 0x8041 + 0x0200 = 0x8241, while 0x7FBE, which has every bit except those three, leaves just
// 0x0200.
TEST(SingleVehicleImport, OnlyThreeFlagBitsCarryOver) {
  const struct {
    std::uint16_t stored;
    std::uint32_t flags;
  } cases[] = {
      {0x0000, 0x0200}, {0x0001, 0x0201}, {0x0040, 0x0240},
      {0x8000, 0x8200}, {0xFFFF, 0x8241}, {0x7FBE, 0x0200},
  };
  UfgFile ufg;
  UzzFile uzz;
  UfgFleet fleet = FleetWithTiles(1, 1);
  UzzFleet names;
  for (const auto &c : cases) {
    // Each case adds one vehicle and one record, so index k is the same in the table, the records
    // and the imported fleet.
    fleet.vehicles.push_back(PlainVehicle(1));
    names.vehicles.push_back({c.stored, {}});
  }
  ufg.fleets.push_back(fleet);
  uzz.fleets.push_back(names);
  const SingleVehicleImport result = ConvertSingleVehicleFiles(WriteUfg(ufg), WriteUzz(uzz));
  for (std::size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(result.document->Fleets[0]->Vehicles[k]->Flags[LayerNormal], cases[k].flags)
        << std::hex << cases[k].stored;
}

// Data past a limit must still be consumed, or the reader would take the rest of it for the next
// record. The second vehicle and its companion record follow the oversized ones to prove that
// reading goes on at the right place.
TEST(SingleVehicleImport, DataBeyondTheLimitsIsReadInStepAndDropped) {
  UfgFile ufg;
  UfgFleet fleet = FleetWithTiles(3, 1);
  // 40 cells: the first 32 of each row are kept.
  QByteArray row0(40, '\0');
  // Cell 31 is the last one kept, and since the right side reads backwards its tile 2 appears at x
  // = 0. Cutting the row after reversing it would put cell 39 with tile 1 there instead.
  row0[31] = 2;
  row0[39] = 1;
  fleet.vehicles.push_back(
      Vehicle(row0, QByteArray(40, '\0'), QByteArray(40, '\0'), QByteArray(40, '\0')));
  // Tile 7 is beyond the record's three large tiles and one small tile.
  fleet.vehicles.push_back(Vehicle("\1\7"_ba, "\7\0"_ba, "\7\2"_ba, "\0\7"_ba));
  ufg.fleets.push_back(fleet);

  UzzFile uzz;
  UzzFleet names;
  names.name = "A name of 22 characters and more";
  for (int s = 0; s < 32; ++s)
    names.strings.push_back("String " + QByteArray::number(s));
  names.strings[1] = QByteArray(70, 'x');
  // The numbers fill Info in order: 1 gives the text cut to 60 characters, 30 leaves Info[1]
  // empty, 29 is the last valid number, and 2 and 3 fill Info[3] and Info[4]. The numbers 4, 5 and
  // 6 no longer have a place.
  names.vehicles = {{0, {1, 30, 29, 2, 3, 4, 5, 6}}, {0x8000, {40, 0}}};
  uzz.fleets.push_back(names);

  const SingleVehicleImport result = ConvertSingleVehicleFiles(WriteUfg(ufg), WriteUzz(uzz));
  EXPECT_TRUE(result.warnings.empty());
  const TFleet &f = *result.document->Fleets[0];
  EXPECT_EQ(f.Name, "A name of 22 character");
  ASSERT_EQ(f.Vehicles.size(), 2u);

  const TVehicle &longOne = *f.Vehicles[0];
  // 32 kept cells of 8 pixels make 256, the last of them starts at 248, and along the roof 32 * 4
  // makes 128.
  EXPECT_EQ(longOne.Length, 256);
  EXPECT_TRUE(ShowsTile(longOne.ViewBuffer(0, LayerNormal), fleet.largeTiles[2], 0, 0));
  EXPECT_TRUE(ShowsTile(longOne.ViewBuffer(0, LayerNormal), fleet.largeTiles[0], 248, 0));
  EXPECT_EQ(longOne.ViewExtent(2, LayerNormal).height, 128);
  EXPECT_EQ(longOne.Info[0], QString(60, u'x'));
  EXPECT_EQ(longOne.Info[1], ""); // string 30 is beyond the table of 30
  EXPECT_EQ(longOne.Info[2], "String 29");
  EXPECT_EQ(longOne.Info[4], "String 3"); // numbers past the fifth are dropped
  EXPECT_EQ(longOne.Flags[LayerNormal], FlagRunCoded);

  // The next records were read in step.
  const TVehicle &v = *f.Vehicles[1];
  EXPECT_EQ(v.Length, 16);
  // Cells naming tile 7 stay transparent, the others show their tiles.
  EXPECT_EQ(v.ViewBuffer(0, LayerNormal).At(0, 0), Transparent);
  EXPECT_TRUE(ShowsTile(v.ViewBuffer(0, LayerNormal), fleet.largeTiles[1], 8, 0));
  EXPECT_EQ(v.ViewBuffer(1, LayerNormal).At(7, 13), Transparent);
  EXPECT_TRUE(ShowsTile(v.ViewBuffer(1, LayerNormal), fleet.largeTiles[2], 8, 0));
  EXPECT_TRUE(ShowsTile(v.ViewBuffer(2, LayerNormal), fleet.smallTiles[0], 0, 0));
  EXPECT_EQ(v.ViewBuffer(2, LayerNormal).At(0, 4), Transparent);
  EXPECT_TRUE(ShowsTile(v.ViewBuffer(4, LayerNormal), fleet.smallTiles[0], 0, 0));
  EXPECT_EQ(v.ViewBuffer(4, LayerNormal).At(7, 7), Transparent);
  // A number beyond the table leaves its text as it was: the default name here, the empty Info[1]
  // in the first vehicle. The number still uses up its place, so String 0 goes to Info[1].
  EXPECT_EQ(v.Info[0], Unnamed); // number 40 is beyond the table
  EXPECT_EQ(v.Info[1], "String 0");
  EXPECT_EQ(v.Flags[LayerNormal], FlagRunCoded | FlagMotorized);
}

// The two files use different encodings. In the graphics header 0xE9 is é, as in Latin-1; in the
// companion 0x81 is ü and 0x94 is ö, as in DOS code pages 437 and 850. Decoding both the same way
// would garble one of them.
TEST(SingleVehicleImport, TextsUseTheirCodePages) {
  UfgFile ufg;
  ufg.header = "Caf\xE9";
  ufg.fleets.push_back(FleetWithTiles(1, 1));
  ufg.fleets[0].vehicles.push_back(PlainVehicle(1));
  UzzFile uzz;
  UzzFleet names;
  names.name = "Z\x81rich";
  names.strings = {"K\x94ln"};
  names.vehicles = {{0, {0}}};
  uzz.fleets.push_back(names);
  const SingleVehicleImport result = ConvertSingleVehicleFiles(WriteUfg(ufg), WriteUzz(uzz));
  EXPECT_EQ(result.document->InfoText, QString::fromUtf8("Café"));
  EXPECT_EQ(result.document->Fleets[0]->Name, QString::fromUtf8("Zürich"));
  EXPECT_EQ(result.document->Fleets[0]->Vehicles[0]->Info[0], QString::fromUtf8("Köln"));

  // The header keeps its first 2047 characters and the records still follow.
  ufg.header = QByteArray(3000, 'h');
  const SingleVehicleImport longHeader = ConvertSingleVehicleFiles(WriteUfg(ufg), WriteUzz(uzz));
  EXPECT_EQ(longHeader.document->InfoText, QString(2047, u'h'));
  EXPECT_EQ(longHeader.document->Fleets[0]->Name, QString::fromUtf8("Zürich"));
}

// Each file is cut at every possible length while the other stays whole. A record that is not
// complete must leave no trace, and the early end must be reported exactly once.
TEST(SingleVehicleImport, FilesEndingEarlyKeepWhatWasReadWhole) {
  UfgFile ufg;
  UzzFile uzz;
  for (int f = 0; f < 2; ++f) {
    UfgFleet fleet = FleetWithTiles(2, 2);
    UzzFleet names;
    names.name = "Fleet " + QByteArray::number(f);
    names.strings = {"First", "Second"};
    for (int k = 0; k < 2; ++k) {
      fleet.vehicles.push_back(Vehicle("\x81\1"_ba, "\1\0"_ba, "\0\1"_ba, "\1\1"_ba));
      // Stored flags 0x0041 become 0x0241, which differs from the default 0x8201. That difference
      // lets the companion loop below tell an applied record from an untouched vehicle.
      names.vehicles.push_back({0x0041, {std::uint16_t(k), 1}});
    }
    ufg.fleets.push_back(fleet);
    uzz.fleets.push_back(names);
  }
  const QByteArray graphics = WriteUfg(ufg);
  const QByteArray companion = WriteUzz(uzz);
  const SingleVehicleImport whole = ConvertSingleVehicleFiles(graphics, companion);
  ASSERT_TRUE(whole.warnings.empty());

  for (qsizetype cut = 0; cut <= graphics.size(); ++cut) {
    const SingleVehicleImport r = ConvertSingleVehicleFiles(graphics.first(cut), companion);
    ASSERT_TRUE(r.document);
    const bool complete = cut == graphics.size();
    // Only this kind of warning is counted, because a cut that loses a fleet can also make the two
    // fleet counts differ.
    EXPECT_EQ(std::count(r.warnings.begin(), r.warnings.end(), ImportWarning::GraphicsEndsEarly),
              complete ? 0 : 1)
        << cut;
    ASSERT_LE(r.document->Fleets.size(), 2u);
    for (std::size_t f = 0; f < r.document->Fleets.size(); ++f) {
      const TFleet &fleet = *r.document->Fleets[f];
      EXPECT_EQ(fleet.Name, whole.document->Fleets[f]->Name);
      ASSERT_LE(fleet.Vehicles.size(), 2u);
      for (std::size_t k = 0; k < fleet.Vehicles.size(); ++k) {
        EXPECT_EQ(fleet.Vehicles[k]->Length, 16);
        // The 0x81 in cell 0 starts the steam point at 8 * 0 + 4 = 4, so this value shows that row
        // 0 of a kept vehicle was taken in.
        EXPECT_EQ(fleet.Vehicles[k]->Steam[0], 4);
        EXPECT_EQ(fleet.Vehicles[k]->Info[0], whole.document->Fleets[f]->Vehicles[k]->Info[0]);
      }
    }
  }

  for (qsizetype cut = 0; cut <= companion.size(); ++cut) {
    const SingleVehicleImport r = ConvertSingleVehicleFiles(graphics, companion.first(cut));
    // The graphics are whole here, so both fleets and their vehicles must exist however little of
    // the companion is left.
    ASSERT_EQ(r.document->Fleets.size(), 2u);
    const bool complete = cut == companion.size();
    EXPECT_EQ(std::count(r.warnings.begin(), r.warnings.end(), ImportWarning::CompanionEndsEarly),
              complete ? 0 : 1)
        << cut;
    for (std::size_t f = 0; f < 2; ++f) {
      const TFleet &fleet = *r.document->Fleets[f];
      const TFleet &full = *whole.document->Fleets[f];
      EXPECT_TRUE(fleet.Name == full.Name || fleet.Name == Unnamed) << cut;
      for (std::size_t k = 0; k < 2; ++k) {
        const TVehicle &v = *fleet.Vehicles[k];
        const TVehicle &w = *full.Vehicles[k];
        const bool applied = v.Info[0] == w.Info[0] && v.Info[1] == w.Info[1] &&
                             v.Flags[LayerNormal] == w.Flags[LayerNormal];
        const bool untouched =
            v.Info[0] == Unnamed && v.Info[1].isEmpty() && v.Flags[LayerNormal] == NewVehicleFlags;
        // Flags, name and second text must change together. A vehicle with new flags but the
        // default name would show that a record was applied before it had been read to its end.
        EXPECT_TRUE(applied || untouched) << cut;
        EXPECT_TRUE(!complete || applied);
      }
    }
  }
}

// A stored count larger than the rest of the file can hold counts as an early end, and none of
// that list is read, even where its first entry is present.
TEST(SingleVehicleImport, CountsTheFileCannotHoldAreRefused) {
  UfgFile ufg;
  ufg.fleets.push_back(FleetWithTiles(1, 1));
  ufg.fleets[0].vehicles.push_back(PlainVehicle(1));
  ufg.fleets.push_back(ufg.fleets[0]);
  ufg.fleets[1].storedVehicleCount = 0xFFFF;
  UzzFile uzz;
  UzzFleet names;
  names.name = "Named";
  names.vehicles = {{0x8000, {}}};
  names.storedVehicleCount = 0xFFFF;
  uzz.fleets = {names, names};

  const SingleVehicleImport r = ConvertSingleVehicleFiles(WriteUfg(ufg), WriteUzz(uzz));
  EXPECT_EQ(r.warnings, (std::vector<ImportWarning>{ImportWarning::GraphicsEndsEarly,
                                                    ImportWarning::CompanionEndsEarly}));
  // The second graphics fleet is dropped as a whole. In the companion the fleet's name is kept but
  // its vehicle list is refused: the stored 0x8000 would have given 0x8200, while the vehicle
  // still has 0x8201.
  ASSERT_EQ(r.document->Fleets.size(), 1u);
  EXPECT_EQ(r.document->Fleets[0]->Vehicles.size(), 1u);
  EXPECT_EQ(r.document->Fleets[0]->Name, "Named");
  EXPECT_EQ(r.document->Fleets[0]->Vehicles[0]->Flags[LayerNormal], NewVehicleFlags);

  // A header without its end byte is the whole file.
  const SingleVehicleImport headerOnly = ConvertSingleVehicleFiles("only text", WriteUzz({}));
  EXPECT_EQ(headerOnly.document->InfoText, "only text");
  EXPECT_TRUE(headerOnly.document->Fleets.empty());
}

TEST(SingleVehicleImport, FilesOnDiskAndTheirFailures) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  UfgFile ufg;
  ufg.fleets.push_back(FleetWithTiles(1, 1));
  ufg.fleets[0].vehicles.push_back(PlainVehicle(2));
  UzzFile uzz;
  UzzFleet names;
  names.name = "On disk";
  uzz.fleets.push_back(names);
  // The file is closed when the lambda returns, so its bytes are on disk before an import reads
  // them. A failed ASSERT_TRUE leaves only the lambda, not the test.
  auto write = [&](const QString &name, const QByteArray &bytes) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  write("set.v1.ufg", WriteUfg(ufg));
  write("lonely.ufg", WriteUfg(ufg));
  write("gone.uzz", WriteUzz(uzz));
  // The path derived from OLD.UFG ends in ".uzz", so where file names tell letter case apart the
  // import has to find the upper-case companion by another spelling.
  write("OLD.UFG", WriteUfg(ufg));
  write("OLD.UZZ", WriteUzz(uzz));
  write("locked.ufg", WriteUfg(ufg));
  ASSERT_TRUE(QDir(dir.path()).mkdir("locked.uzz")); // exists, cannot be read

  const SingleVehicleImport ok = ImportSingleVehicleFiles(dir.filePath("set.v1.ufg"));
  EXPECT_EQ(ok.failure, ImportFailure::CompanionMissing); // set.v1.uzz is not there
  EXPECT_FALSE(ok.document);
  write("set.v1.uzz", WriteUzz(uzz));
  const SingleVehicleImport named = ImportSingleVehicleFiles(dir.filePath("set.v1.ufg"));
  EXPECT_EQ(named.failure, ImportFailure::None);
  ASSERT_TRUE(named.document);
  EXPECT_EQ(named.document->Fleets[0]->Name, "On disk");

  const SingleVehicleImport upper = ImportSingleVehicleFiles(dir.filePath("OLD.UFG"));
  ASSERT_TRUE(upper.document);
  EXPECT_EQ(upper.document->Fleets[0]->Name, "On disk");

  // A missing companion gives no document, but one that exists and cannot be read still gives the
  // document made from the graphics alone. The pattern names the kind of file that caused the
  // failure.
  const struct {
    const char *name;
    ImportFailure failure;
    const char *pattern;
    bool document;
  } failures[] = {
      {"lonely.ufg", ImportFailure::CompanionMissing, "*.UZZ", false},
      {"gone.ufg", ImportFailure::GraphicsUnreadable, "*.UFG", false},
      {"locked.ufg", ImportFailure::CompanionUnreadable, "*.UZZ", true},
  };
  for (const auto &c : failures) {
    const SingleVehicleImport r = ImportSingleVehicleFiles(dir.filePath(c.name));
    EXPECT_EQ(r.failure, c.failure) << c.name;
    EXPECT_EQ(ImportFailurePattern(r.failure), c.pattern) << c.name;
    EXPECT_EQ(bool(r.document), c.document) << c.name;
  }
  const SingleVehicleImport locked = ImportSingleVehicleFiles(dir.filePath("locked.ufg"));
  ASSERT_EQ(locked.document->Fleets.size(), 1u);
  // Without readable companion data the fleet and its vehicle are there, under the default name.
  EXPECT_EQ(locked.document->Fleets[0]->Name, Unnamed);
  EXPECT_EQ(locked.document->Fleets[0]->Vehicles.size(), 1u);
}
