/*
 * Builds small catalogues as bytes with the fixture and reads them back through ReadSets for the
 * list of a category and ReadSetVehicles for the vehicles of one set number. Set names come from a
 * GameTexts table made beside the catalogue, so a set's text number has to match a number in that
 * table. Both readers return an optional: no value means the bytes were refused, while an empty
 * result means nothing matched. Later tests damage or shorten a good catalogue and check how much
 * is still read.
 */
#include "core/codec/legacy_codec.h"
#include "core/import/catalogue.h"

#include "support/game_fixture.h"

#include <gtest/gtest.h>

using namespace kwy;
using fixture::CatalogueSet;
using fixture::CatalogueVehicle;

namespace {

// Text numbers from 40000 on are kept under their own number.
constexpr int T = 40000;

// Each pair becomes two lines, the number and then its text, which is the form FromLines pairs up.
// The pair {1, "Set"} is therefore the text a set gets when its text number is T + 1.
GameTexts Texts(const std::vector<std::pair<int, QString>> &pairs) {
  QStringList lines;
  for (const auto &[n, text] : pairs)
    lines << QString::number(T + n) << text;
  return GameTexts::FromLines(lines);
}

// A refused read and an empty list both come out empty here, so a test that has to tell them apart
// checks the optional itself.
std::vector<std::pair<int, QString>> Listed(const std::optional<std::vector<GameSet>> &sets) {
  std::vector<std::pair<int, QString>> out;
  if (sets)
    for (const GameSet &s : *sets)
      out.emplace_back(s.Number, s.Name);
  return out;
}

// A small vehicle with a recognisable normal layer.
TVehicle Painted(int length, PixelWord colour) {
  // Pixels that are not painted below keep the value a new TVehicle gives them.
  TVehicle v;
  v.Length = std::uint16_t(length);
  v.SideHeight[LayerNormal] = 6;
  v.Width[LayerNormal] = 6;
  v.FrontHeight[LayerNormal] = 5;
  // FlagRunCoded chooses the run encoding for the pixels. The bit without a name is there so that
  // comparing the whole flag word shows it is kept.
  v.Flags[LayerNormal] = FlagRunCoded | FlagMotorized | FlagExtraFrontRear | 0x00100000;
  ViewPixels side = v.ViewBuffer(1, LayerNormal);
  // Each column of the bottom row gets its own colour, so a shifted row shows up in a comparison.
  // With length 12 and colour 0x00102030, column 11 holds 0x0010203B.
  for (int x = 0; x < length; ++x)
    side.At(x, side.height - 1) = colour + PixelWord(x);
  // One pixel in the last of the eight views, so that a reader which stops early or loses its
  // place among the views is noticed.
  v.ViewBuffer(7, LayerNormal).At(5, 4) = colour;
  return v;
}

} // namespace

TEST(Catalogue, CategoryItemsSelectTheirBits) {
  std::vector<CatalogueSet> sets;
  // Each set carries the bit of one item and the number 5000 + item, so the number listed tells
  // which bit was tested.
  for (int item = 1; item < CategoryItemCount; ++item)
    sets.push_back({std::uint16_t(5000 + item), CategoryBit(item), T + 1, {}, {}});
  sets.push_back({5999, 0x1000, T + 1, {}, {}}); // a bit of no category
  const QByteArray catalogue = fixture::Catalogue(sets);
  const GameTexts texts = Texts({{1, "Set"}});
  // From item 13 on the bits no longer rise with the item: 14 has 0x10000 but 15 has 0x4000. A
  // plain shift by the item number would list the wrong sets.
  EXPECT_EQ(CategoryBit(13), 0x2000u);
  EXPECT_EQ(CategoryBit(14), 0x10000u);
  EXPECT_EQ(CategoryBit(15), 0x4000u);
  EXPECT_EQ(CategoryBit(16), 0x20000u);
  for (int item = 1; item < CategoryItemCount; ++item) {
    const auto listed = Listed(ReadSets(catalogue, texts, item));
    ASSERT_EQ(listed.size(), 1u) << item;
    EXPECT_EQ(listed[0].first, 5000 + item);
  }
  // Items outside 1 to CategoryItemCount - 1 select no sets. The catalogue itself is good, so the
  // result is an empty list and not a refusal.
  for (const int item : {0, -1, CategoryItemCount}) {
    const auto read = ReadSets(catalogue, texts, item);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
  }
}

TEST(Catalogue, SetNameRules) {
  const QString forty(40, u'y');
  struct Case {
    QString text;
    int item;
    QString name;
  };
  // Under item 1 a two-character prefix followed by a space is blanked, so DEX stays whole. The
  // first #t pushes the rest to the right to end at column 32: GT6 is 3 characters, 1925 is 4, so
  // 25 spaces go between. A second #t stays as text. When the rest is too long for that, one space
  // is left and the name is cut at 33 characters, as is a long name without #t.
  const Case cases[] = {
      {"DE Tatra T4", 1, "   Tatra T4"},
      {"-- Works car", 1, "   Works car"},
      {"DE Tatra T4", 2, "DE Tatra T4"},
      {"-- Works car", 12, "-- Works car"},
      {"DEX", 1, "DEX"},
      {"GT6#t1925", 5, "GT6" + QString(25, u' ') + "1925"},
      {"A#t" + forty, 3, ("A " + forty).left(33)},
      {"DE GT6#t19#t25", 1, "   GT6" + QString(20, u' ') + "19#t25"},
      {QString(40, u'z'), 4, QString(33, u'z')},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SetName(c.text, c.item), c.name) << c.text.toStdString() << " in " << c.item;
  EXPECT_EQ(SetName("GT6#t1925", 5).size(), SetNameColumn);
}

TEST(Catalogue, SetsSortedByTrimmedNameIgnoringCase) {
  // The records are in neither number nor name order of the result. Compared as they stand, "
  // Zebra" would come first for its space and "Mango " before "apple" for its capital; the names
  // listed still keep their spaces.
  const QByteArray catalogue = fixture::Catalogue({
      {5001, 0x10, T + 1, {}, {}},
      {5002, 0x10, T + 2, {}, {}},
      {5003, 0x10, T + 3, {}, {}},
      {5004, 0x10, T + 4, {}, {}},
  });
  const GameTexts texts = Texts({{1, " Zebra"}, {2, "apple"}, {3, "Mango "}, {4, "banana"}});
  const std::vector<std::pair<int, QString>> expected = {
      {5002, "apple"}, {5004, "banana"}, {5003, "Mango "}, {5001, " Zebra"}};
  EXPECT_EQ(Listed(ReadSets(catalogue, texts, 5)), expected);
}

TEST(Catalogue, OnlyMatchingSetRecordsAreListed) {
  std::vector<CatalogueSet> sets = {
      {4999, 0x1, T + 1, {}, {}},   // not a set
      {5000, 0x1, T + 2, {}, {}},   // the first set number
      {5010, 0x1, T + 3, {}, 5011}, // record of another number
      {65535, 0x3, T + 4, {}, {}},  // highest number, two categories
      {5020, 0x2, T + 5, {}, {}},   // another category
  };
  const GameTexts texts = Texts({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}});
  // The callback gets the set numbers of the index in file order, before it is known whether the
  // set will be listed. So 5010, whose record has another number, and 5020, of another category,
  // are reported too, but 4999 is not.
  std::vector<int> progress;
  const auto listed = Listed(ReadSets(fixture::Catalogue(sets), texts, 1,
                                      [&](int number) { progress.push_back(number); }));
  const std::vector<std::pair<int, QString>> expected = {{5000, "b"}, {65535, "d"}};
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(progress, (std::vector<int>{5000, 5010, 65535, 5020}));
}

TEST(Catalogue, RefusesWhatIsNotACatalogue) {
  const GameTexts texts;
  QByteArray good = fixture::Catalogue({{5000, 0x1, 0, {}, {}}});
  // A changed byte shortly after the 0x1A that ends the header must be enough for a refusal. The
  // last case below is cut two bytes after that mark.
  QByteArray wrong = good;
  wrong[wrong.indexOf('\x1A') + 2] = 'X';
  for (const QByteArray &bytes :
       {QByteArray(), QByteArray("no end of header"), wrong, good.left(good.indexOf('\x1A') + 3)}) {
    EXPECT_FALSE(ReadSets(bytes, texts, 1));
    EXPECT_FALSE(ReadSetVehicles(bytes, texts, 5000));
  }
  // The unchanged bytes are accepted, so the refusals above come from the damage alone.
  EXPECT_TRUE(ReadSets(good, texts, 1));
}

TEST(Catalogue, VehicleRecordsOfBothVersions) {
  TVehicle first = Painted(12, 0x00102030);
  // A steam point takes three values, so two points fill six places of the array and the last
  // three stay zero.
  first.SteamCount = 2;
  first.Steam = {1, -2, 3, 4, 5, 6, 0, 0, 0};
  const TVehicle second = Painted(20, 0x00405060);
  const GameTexts texts = Texts(
      {{10, "Name"}, {11, QString(100, u'l')}, {12, "Third"}, {13, "x"}, {14, "y"}, {20, "Other"}});
  for (const int version : {84, 85}) {
    SCOPED_TRACE(version);
    const QByteArray catalogue = fixture::Catalogue(
        {{5001, 0x1, T + 1, {{&first, 3, {T + 10, T + 11, T + 12, T + 13, T + 14}}}, {}},
         {5002, 0x1, T + 1, {{&second, 7, {T + 20, 0, 999, 0, 0}}}, {}},
         {5001, 0x1, T + 1, {{&second, 9, {}}}, {}}},
        version);
    // Set 5001 has two records with set 5002 between them, so the reader has to go on past the
    // first match and leave out vehicle 7.
    const std::optional<SetVehicles> read = ReadSetVehicles(catalogue, texts, 5001);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->found);
    // Both records of the number, in file order.
    ASSERT_EQ(read->vehicles.size(), 2u);
    const TVehicle &v = *read->vehicles[0];
    EXPECT_EQ(v.Number, 3);
    EXPECT_EQ(v.Length, 12);
    EXPECT_EQ(v.SideHeight[LayerNormal], 6);
    EXPECT_EQ(v.Width[LayerNormal], 6);
    EXPECT_EQ(v.FrontHeight[LayerNormal], 5);
    EXPECT_EQ(v.Flags[LayerNormal], first.Flags[LayerNormal]);
    EXPECT_EQ(v.SteamCount, 2);
    EXPECT_EQ(v.Steam, first.Steam);
    EXPECT_EQ(v.Info[0], "Name");
    // The text in the table has 100 characters; the vehicle keeps the first MaxInfoLength of them.
    EXPECT_EQ(v.Info[1], QString(MaxInfoLength, u'l'));
    EXPECT_EQ(v.Info[2], "Third");
    EXPECT_EQ(v.Info[4], "y");
    EXPECT_FALSE(v.ZoomPresent[0] || v.ZoomPresent[1]);
    // The whole layer is compared, not just the 12 columns in use, so stray pixels outside the
    // vehicle are found as well.
    EXPECT_TRUE(std::equal(v.LayerPixels(LayerNormal),
                           v.LayerPixels(LayerNormal) + LayerWords(LayerNormal),
                           first.LayerPixels(LayerNormal)));
    EXPECT_EQ(read->vehicles[1]->Number, 9);
    // This vehicle was given no text numbers, so its first line is empty.
    EXPECT_EQ(read->vehicles[1]->Info[0], "");
  }
}

TEST(Catalogue, MoreThanThreeSteamPointsKeepTheFirstThree) {
  const TVehicle v = Painted(8, 0x00010203);
  // Fifteen values make five points. The vehicle has room for nine values, but the other six still
  // have to be stepped over in the data, or the second vehicle would be read from the wrong place.
  const std::vector<std::int16_t> steam = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const GameTexts texts = Texts({{1, "After"}});
  const auto read = ReadSetVehicles(
      fixture::Catalogue({{5000, 0x1, 0, {{&v, 0, {T + 1}, steam, {}}, {&v, 1, {T + 1}}}, {}}}),
      texts, 5000);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->vehicles.size(), 2u);
  EXPECT_EQ(read->vehicles[0]->SteamCount, 3);
  EXPECT_EQ(read->vehicles[0]->Steam, (std::array<std::int16_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(read->vehicles[0]->Info[0], "After");
  EXPECT_EQ(read->vehicles[1]->Number, 1);
}

TEST(Catalogue, VehiclesThatDoNotFitAreSkippedAndTheRestRead) {
  const TVehicle good = Painted(10, 0x00AABBCC);
  TVehicle tooLong = Painted(10, 0x00112233);
  tooLong.Length = 300; // a side view of 300 columns in a buffer of 256
  TVehicle tooWide = Painted(10, 0x00112233);
  tooWide.Width[LayerNormal] = 0xFFFF; // int16 -1 as stored
  // The run encoding of the oversized sizes, written as the game would.
  QByteArray longRuns;
  {
    ByteWriter out;
    for (int view : {0, 1, 2, 3, 4, 5, 6, 7}) {
      const ViewSize e = tooLong.ViewExtent(view, LayerNormal);
      std::int64_t pixels = std::int64_t(e.width) * e.height;
      // One control word stands for 256 pixels although it carries 254, as a run is stored as its
      // length less two. The remainder is written as single pixels: 1800 pixels give seven runs
      // and eight single words.
      for (; pixels >= 256; pixels -= 256)
        out.U32(RunControl | RunTransparentBit | 254);
      for (; pixels > 0; --pixels)
        out.U32(0x00123456);
    }
    longRuns = out.Take();
  }
  // The legacy byte encoding: one byte per pixel of every extent.
  TVehicle bytes = good;
  // Without FlagRunCoded the pixels are read as one-byte codes, so this vehicle tests the skipping
  // of the other encoding.
  bytes.Flags[LayerNormal] &= ~FlagRunCoded;
  bytes.Length = 400;
  QByteArray legacy;
  for (int view : {0, 1, 2, 3, 4, 5, 6, 7}) {
    const ViewSize e = bytes.ViewExtent(view, LayerNormal);
    legacy += QByteArray(e.width * e.height, char(255));
  }
  // The two vehicles that do not fit stand between good ones. Vehicles 2 and 4 can be found only
  // if the reader works out where the pixels of a skipped vehicle end.
  const auto read = ReadSetVehicles(fixture::Catalogue({{5000,
                                                         0x1,
                                                         0,
                                                         {{&good, 0},
                                                          {&tooLong, 1, {}, {}, longRuns},
                                                          {&good, 2},
                                                          {&bytes, 3, {}, {}, legacy},
                                                          {&good, 4}},
                                                         {}}}),
                                    GameTexts(), 5000);
  ASSERT_TRUE(read);
  // The numbers show which vehicles were left out, where a count of three would not.
  std::vector<int> numbers;
  for (const auto &v : read->vehicles)
    numbers.push_back(v->Number);
  EXPECT_EQ(numbers, (std::vector<int>{0, 2, 4}));
  // A width that does not fit, with no pixels stored: the record cannot be
  // walked past, so the vehicles before it stay.
  const auto wide = ReadSetVehicles(
      fixture::Catalogue({{5000, 0x1, 0, {{&good, 0}, {&tooWide, 1, {}, {}, QByteArray()}}, {}}}),
      GameTexts(), 5000);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->vehicles.size(), 1u);
}

TEST(Catalogue, LegacyCodedVehicle) {
  TVehicle v;
  v.Length = 2;
  v.SideHeight[LayerNormal] = 1;
  v.Width[LayerNormal] = 2;
  v.FrontHeight[LayerNormal] = 1;
  v.Flags[LayerNormal] = FlagSingleEnded;
  // Views 0 to 5: 2, 2, 2 (roof 2 x 1), 2, 2, 2 bytes.
  const QByteArray codes("\x01\x0F\xFF\xFE\x00\x55\x01\x01\x02\x02\x03\x03", 12);
  // The flags lack FlagRunCoded, so the twelve bytes are taken as codes, two for each of the six
  // views.
  const auto read = ReadSetVehicles(
      fixture::Catalogue({{5000, 0x1, 0, {{&v, 0, {}, {}, codes}}, {}}}, 84), GameTexts(), 5000);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->vehicles.size(), 1u);
  const ConstViewPixels right = read->vehicles[0]->ViewBuffer(0, LayerNormal);
  // The picture rests on the last row of the view. Codes 1 and 15 are looked up as colours.
  EXPECT_EQ(right.At(0, right.height - 1), LegacyColor(1));
  EXPECT_EQ(right.At(1, right.height - 1), LegacyColor(15));
  const ConstViewPixels left = read->vehicles[0]->ViewBuffer(1, LayerNormal);
  // Codes 0xFF and 0xFE are not colours but the two kinds of transparency.
  EXPECT_EQ(left.At(0, left.height - 1), Transparent);
  EXPECT_EQ(left.At(1, left.height - 1), HalfTransparent);
}

TEST(Catalogue, DamagedDataNeverEndsOutsideTheData) {
  const TVehicle v = Painted(16, 0x00010101);
  const GameTexts texts = Texts({{1, "One"}, {2, "Two"}});
  const QByteArray catalogue = fixture::Catalogue(
      {{5000, 0x1, T + 1, {{&v, 0}, {&v, 1}}, {}}, {5001, 0x1, T + 2, {{&v, 0}}, {}}});
  // Every shortened copy reads as far as it goes and never more.
  for (qsizetype n = 0; n <= catalogue.size(); ++n) {
    const QByteArray part = catalogue.left(n);
    const auto sets = ReadSets(part, texts, 1);
    const auto vehicles = ReadSetVehicles(part, texts, 5000);
    // A refusal and a partial list are both accepted for a shortened copy; more entries than the
    // catalogue holds are not.
    if (sets) {
      ASSERT_LE(sets->size(), 2u);
    }
    if (vehicles) {
      ASSERT_LE(vehicles->vehicles.size(), 2u);
    }
  }
  // Both vehicles are read from the undamaged bytes, so what is lost below is due to the changes
  // made there.
  const auto whole = ReadSetVehicles(catalogue, texts, 5000);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->vehicles.size(), 2u);

  // A vehicle count the record cannot hold is refused before any vehicle is made.
  QByteArray counted = catalogue;
  // The record starts with its set number, 5000 or 0x1388, low byte first, followed by its count
  // of two vehicles. Setting both count bytes to 0xFF makes that count 65535.
  const qsizetype record = counted.indexOf(QByteArray("\x88\x13\x02\x00", 4), 30);
  // A search that finds nothing gives -1, and the writes below would then change other bytes.
  ASSERT_GT(record, 0);
  counted[record + 2] = char(0xFF);
  counted[record + 3] = char(0xFF);
  const auto refused = ReadSetVehicles(counted, texts, 5000);
  ASSERT_TRUE(refused);
  // The set still counts as found, which keeps a damaged record apart from a number the catalogue
  // does not have.
  EXPECT_TRUE(refused->found);
  EXPECT_TRUE(refused->vehicles.empty());

  // Distances before the start or past the end pass the entry over.
  QByteArray far = catalogue;
  // An index entry is a two-byte set number followed by a four-byte distance. The loop fills the
  // distance of the first entry, giving 0x7F7F7F7F, far past the end, so set 5000 drops out and
  // 5001 is still listed.
  const qsizetype index = far.indexOf('\x1A') + 6;
  for (int i = 0; i < 4; ++i)
    far[index + 2 + i] = char(0x7F);
  EXPECT_EQ(Listed(ReadSets(far, texts, 1)), (std::vector<std::pair<int, QString>>{{5001, "Two"}}));
}
