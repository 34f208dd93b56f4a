/*
 * Exports one layer of a vehicle as a sheet, reads the sheet back, and checks which pixel words
 * result or why it was refused. ExportSheet gives a ViewSheet with colours, type numbers and a
 * description; InputOf turns it into the pictures an import takes, which the tests then alter.
 * ReadSheet makes words or an issue from them, and PlaceSheet puts the words into a vehicle. The
 * fixture keeps the vehicle and the exported sheet as the reference while input is edited. The
 * last tests send the description through JSON and back.
 */
#include "core/sheet/sheet_description.h"
#include "core/sheet/type_palette.h"
#include "core/sheet/view_sheet.h"
#include "support/sheet_samples.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

// The sheet pixel of the first pixel of a view's extent, and of the k-th.
QPoint SheetPixel(const ViewSheet &sheet, int view, int k = 0) {
  const SheetRect &r = sheet.description.layout.views[std::size_t(view)];
  // k runs along the rows: in a view 6 wide, k = 8 is 2 to the right and 1 down. It must stay
  // below the view's pixel count, or the result lies outside the view.
  return {r.x + k % r.width, r.y + k / r.width};
}

// Pixels are stored row by row without padding, as 0xAARRGGBB. The reference lets a test edit the
// picture in place.
std::uint32_t &Pixel(SheetPicture &picture, QPoint p) {
  return picture.pixels[std::size_t(p.x()) + std::size_t(p.y()) * std::size_t(picture.width)];
}

// A fresh copy of `source` whose layer is overwritten with what the sheet
// gives; fails the test on a refusal.
std::unique_ptr<TVehicle> Imported(const TVehicle &source, int layer, const SheetInput &input,
                                   AlphaRule rule = AlphaRule::Refuse) {
  auto copy = std::make_unique<TVehicle>(source);
  const SheetWords words = ReadSheet(*copy, layer, input, rule);
  // ASSERT_TRUE cannot be used in a function that returns a value, so after a refusal the test is
  // marked as failed but goes on.
  EXPECT_TRUE(words.issue.Ok()) << SheetIssueText(words.issue).toStdString();
  PlaceSheet(*copy, layer, words);
  return copy;
}

// The sample's normal layer exported; `at` is the first pixel of view 1,
// which holds `first`, a Normal word, unless a test puts another there.
class SheetImportTest : public ::testing::Test {
protected:
  void SetUp() override {
    vehicle = SheetSampleVehicle();
    SetFirst(0x00445566);
  }
  // The word has to be in the vehicle before the export, so that vehicle, sheet and input agree.
  // Input is made anew, which drops earlier edits to it.
  void SetFirst(PixelWord word) {
    vehicle->ViewBuffer(1, LayerNormal)
        .pixels[ViewScan(*vehicle, 1, LayerNormal).Offset(0, false)] = word;
    sheet = ExportSheet(*vehicle, LayerNormal);
    input = InputOf(sheet);
    at = SheetPixel(sheet, 1);
  }
  // The word the import gives the first pixel of view 1.
  PixelWord ImportedWord(AlphaRule rule = AlphaRule::Refuse) {
    // Each call imports into a new copy, so calls with different inputs do not build on each
    // other.
    const auto after = Imported(*vehicle, LayerNormal, input, rule);
    const ViewScan scan(*after, 1, LayerNormal);
    return after->ViewBuffer(1, LayerNormal).pixels[scan.Offset(0, false)];
  }
  // Reads without placing anything, so that a test can look at the refusal, which Imported would
  // report as a failure.
  SheetIssue Issue() { return ReadSheet(*vehicle, LayerNormal, input, AlphaRule::Refuse).issue; }

  std::unique_ptr<TVehicle> vehicle;
  // Stays as exported; a test gets back to an unedited input with InputOf(sheet).
  ViewSheet sheet;
  SheetInput input;
  QPoint at;
};

} // namespace

TEST(ViewSheet, EveryWordOfEveryLayerComesBackAsItWasExported) {
  const auto vehicle = SheetSampleVehicle();
  for (int layer = 0; layer < LayerCount; ++layer) {
    const ViewSheet sheet = ExportSheet(*vehicle, layer);
    // Every colour type is in the sheet, and the words beyond them are kept.
    for (int type = 0; type < ColorTypeCount; ++type)
      EXPECT_NE(std::count(sheet.types.begin(), sheet.types.end(), type), 0)
          << "layer " << layer << " type " << type;
    // Words that a type and a colour cannot express travel in the description instead of the
    // pictures.
    EXPECT_EQ(sheet.description.words.size(), std::size(OddWords));

    // Over a vehicle whose extents were cleared, so nothing comes from before.
    auto cleared = std::make_unique<TVehicle>(*vehicle);
    // A word the import failed to write would stay 0x00123456 and show up in ChangedWords.
    FillExtents(*cleared, layer, 0x00123456);
    const auto back = Imported(*cleared, layer, InputOf(sheet));
    EXPECT_EQ(ChangedWords(*vehicle, *back, layer), std::vector<ChangedWord>{})
        << "layer " << layer;
  }
}

TEST(ViewSheet, ColourPictureHoldsTheRgbAndTransparentAsAlphaZero) {
  auto v = std::make_unique<TVehicle>();
  const ViewScan scan(*v, 1, LayerNormal);
  const ViewPixels left = v->ViewBuffer(1, LayerNormal);
  const PixelWord words[] = {0x61204060, HalfTransparent, Transparent, 0x00336699};
  for (std::size_t k = 0; k < std::size(words); ++k)
    left.pixels[scan.Offset(k, false)] = words[k];
  const ViewSheet sheet = ExportSheet(*v, LayerNormal);
  // A word has red in its low byte, the picture has blue there: 0x61204060 becomes 0xFF604020, the
  // type byte giving way to full alpha. A half-transparent word shows as opaque black, so it takes
  // the type to tell it from black paint.
  const std::uint32_t colors[] = {0xFF604020, 0xFF000000, 0x00000000, 0xFF996633};
  const std::uint8_t types[] = {ColorWindow1Yellow, ColorHalfTransparent, ColorTransparent,
                                ColorNormal};
  for (int k = 0; k < 4; ++k) {
    const QPoint p = SheetPixel(sheet, 1, k);
    EXPECT_EQ(sheet.colors.At(p.x(), p.y()), colors[k]) << k;
    // sheet.types holds type numbers; the type picture of a SheetInput holds palette colours
    // instead.
    EXPECT_EQ(sheet.types[std::size_t(p.x()) + std::size_t(p.y() * sheet.colors.width)], types[k])
        << k;
  }
  // Between the views, nothing.
  EXPECT_EQ(sheet.colors.At(sheet.colors.width - 1, sheet.colors.height - 1), 0u);
}

TEST_F(SheetImportTest, OneColourAndOneTypePixelChangedGiveExactlyThoseTwoWords) {
  const QPoint typeAt = SheetPixel(sheet, 5, 3);
  Pixel(input.colors, at) = 0xFF102030;
  Pixel(*input.types, at) = 0xFF000000u | TypePalette[ColorLight];
  // Only the type is painted here, so the colour expected is the one the picture already has.
  const PixelWord typed = MakePixelWord(ColorLampRed, Pixel(input.colors, typeAt) & RgbMask);
  Pixel(*input.types, typeAt) = 0xFF000000u | TypePalette[ColorLampRed];
  const auto after = Imported(*vehicle, LayerNormal, input);
  const std::vector<ChangedWord> changed = ChangedWords(*vehicle, *after, LayerNormal);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].view, 1);
  // 0xFF102030 with red moved to the low byte is 302010, and ColorLight gives the top byte 0x40.
  EXPECT_EQ(changed[0].after, PixelWord(0x40302010));
  EXPECT_EQ(changed[1].view, 5);
  // RGB in memory order, red low.
  EXPECT_EQ(changed[1].after & RgbMask, SwapRedBlue(typed) & RgbMask);
  EXPECT_EQ(ColorTypeOf(changed[1].after), ColorLampRed);
}

TEST_F(SheetImportTest, AWordBeyondTheTypesIsKeptOnlyWhileItsPixelIsUntouched) {
  const auto firstOfView0 = [](const TVehicle &v) {
    return v.ViewBuffer(0, LayerNormal).pixels[ViewScan(v, 0, LayerNormal).Offset(0, false)];
  };
  EXPECT_EQ(firstOfView0(*Imported(*vehicle, LayerNormal, input)), PixelWord(0x80050100));
  Pixel(input.colors, SheetPixel(sheet, 0)) ^= 0x000001; // blue 5 becomes 4
  // The description still lists 0x80050100 for this pixel, so the edited colour has to win over
  // it; the top byte 0x80 is lost and the type becomes Normal.
  EXPECT_EQ(firstOfView0(*Imported(*vehicle, LayerNormal, input)), PixelWord(0x00040100))
      << "an edited pixel is a Normal one";
}

TEST_F(SheetImportTest, TransparentInEitherPictureGivesTransparent) {
  // Alpha 0 decides, whatever colour lies under it; here it is white.
  Pixel(input.colors, at) = 0x00FFFFFF;
  EXPECT_EQ(ImportedWord(), Transparent);
  Pixel(input.colors, at) = 0xFF112233;
  Pixel(*input.types, at) = 0xFF000000u | TypePalette[ColorTransparent];
  EXPECT_EQ(ImportedWord(), Transparent);
  Pixel(*input.types, at) = 0xFF000000u | TypePalette[ColorHalfTransparent];
  EXPECT_EQ(ImportedWord(), HalfTransparent);
}

TEST_F(SheetImportTest, ColourPaintedOverATransparentOrHalftransparentPixelIsNormal) {
  for (const PixelWord whole : {Transparent, HalfTransparent}) {
    SetFirst(whole);
    EXPECT_EQ(ImportedWord(), whole) << "untouched";
    // The type picture still has the exported type here and gives way to the new colour. In the
    // test above, the type was painted too, on a pixel exported as Normal, and so it held.
    Pixel(input.colors, at) = 0xFF112233;
    EXPECT_EQ(ImportedWord(), PixelWord(0x00332211)) << std::hex << whole;
    // With the type picture painted too, its type holds.
    Pixel(*input.types, at) = 0xFF000000u | TypePalette[ColorLight];
    EXPECT_EQ(ImportedWord(), PixelWord(0x40332211)) << std::hex << whole;
  }
}

TEST_F(SheetImportTest, WithoutATypePictureOpaquePixelsAreNormal) {
  input.types.reset();
  Pixel(input.colors, at) = 0xFF112233;
  EXPECT_EQ(ImportedWord(), PixelWord(0x00332211));
  const auto after = Imported(*vehicle, LayerNormal, input);
  for (int view = 0; view < ViewCount; ++view) {
    const ViewScan scan(*after, view, LayerNormal);
    const ConstViewPixels b = after->ViewBuffer(view, LayerNormal);
    for (std::size_t k = 0; k < scan.Count(); ++k) {
      // The sample holds words of each type, but without the type picture alpha can only tell
      // transparent from opaque.
      const int type = ColorTypeOf(b.pixels[scan.Offset(k, false)]);
      ASSERT_TRUE(type == ColorNormal || type == ColorTransparent) << "view " << view;
    }
  }
}

TEST_F(SheetImportTest, PartialAlphaIsRefusedWithItsPixelUnlessThresholded) {
  Pixel(input.colors, at) = 0x80112233;
  const SheetIssue refused = Issue();
  EXPECT_EQ(refused.kind, SheetIssueKind::PartialAlpha);
  // The issue names the pixel by its place in the sheet, not within its view.
  EXPECT_EQ(QPoint(refused.x, refused.y), at);
  EXPECT_EQ(refused.path, input.colorsPath);
  EXPECT_EQ(
      SheetIssueText(refused),
      QStringLiteral("s.png has a partly transparent pixel at %1, %2").arg(at.x()).arg(at.y()));
  Pixel(*input.types, at) = 0xFF000000u | TypePalette[ColorNormal];
  EXPECT_EQ(ImportedWord(AlphaRule::Threshold), PixelWord(0x00332211)) << "alpha 128 is opaque";
  Pixel(input.colors, at) = 0x7F112233;
  EXPECT_EQ(ImportedWord(AlphaRule::Threshold), Transparent) << "alpha 127 is transparent";
}

TEST_F(SheetImportTest, ATypePixelOutsideThePaletteIsRefusedWithItsPixel) {
  // One opaque colour, one with alpha 0 and one with alpha 128. Alpha 0 does not stand for
  // ColorTransparent in the type picture; that type has an opaque palette colour of its own.
  for (const std::uint32_t outside : {0xFF808081u, 0x00808080u, 0x80FF0000u}) {
    input = InputOf(sheet);
    Pixel(*input.types, at) = outside;
    const SheetIssue refused = Issue();
    EXPECT_EQ(refused.kind, SheetIssueKind::TypeOutsidePalette) << std::hex << outside;
    EXPECT_EQ(QPoint(refused.x, refused.y), at);
    EXPECT_EQ(refused.path, input.typesPath);
  }
  // Between the views the type picture may hold anything.
  input = InputOf(sheet);
  Pixel(*input.types, QPoint(sheet.colors.width - 1, sheet.colors.height - 1)) = 0xFF010203u;
  EXPECT_TRUE(Issue().Ok());
}

TEST_F(SheetImportTest, PicturesOfAnotherSizeAreRefusedNamingBothSizes) {
  const int w = sheet.colors.width;
  const int h = sheet.colors.height;
  // The pixel count fits the stated size, so the picture is sound in itself and differs from the
  // sheet only by one more column.
  input.colors = {w + 1, h, std::vector<std::uint32_t>(std::size_t((w + 1) * h), 0xFF000000u)};
  SheetIssue refused = Issue();
  EXPECT_EQ(refused.kind, SheetIssueKind::PictureSize);
  EXPECT_EQ(SheetIssueText(refused), QStringLiteral("s.png is %1 x %2 pixels; the sheet of this "
                                                    "layer is %3 x %4 pixels")
                                         .arg(w + 1)
                                         .arg(h)
                                         .arg(w)
                                         .arg(h));
  input = InputOf(sheet);
  input.types->height = h - 1;
  refused = Issue();
  EXPECT_EQ(refused.kind, SheetIssueKind::PictureSize);
  EXPECT_EQ(refused.path, input.typesPath);
  EXPECT_EQ(refused.height, h - 1);
}

TEST_F(SheetImportTest, ADescriptionOfOtherSizesOrAnotherVersionIsRefused) {
  input.description->sizes.sideHeight += 1;
  SheetIssue refused = Issue();
  EXPECT_EQ(refused.kind, SheetIssueKind::DescriptionSizes);
  EXPECT_EQ(refused.found.sideHeight, vehicle->SideHeight[LayerNormal] + 1);
  EXPECT_EQ(refused.expected, SheetSizesOf(*vehicle, LayerNormal));
  EXPECT_TRUE(SheetIssueText(refused).contains(
      QStringLiteral("side height %1").arg(vehicle->SideHeight[LayerNormal] + 1)));

  input = InputOf(sheet);
  // The layer is part of the sizes, so a sheet is refused for another layer even when its measures
  // would fit.
  input.description->sizes.layer = LayerZoom2;
  EXPECT_EQ(Issue().kind, SheetIssueKind::DescriptionSizes);

  input = InputOf(sheet);
  input.description->formatVersion = SheetFormatVersion + 1;
  refused = Issue();
  EXPECT_EQ(refused.kind, SheetIssueKind::DescriptionVersion);
  EXPECT_EQ(refused.version, SheetFormatVersion + 1);
}

TEST(SheetDescription, JsonListsTheFramesThePaletteAndTheWordsAndReadsBack) {
  const auto vehicle = SheetSampleVehicle();
  ViewSheet sheet = ExportSheet(*vehicle, LayerZoom2);
  sheet.description.image = QStringLiteral("coach.png");
  sheet.description.typeImage = QStringLiteral("coach.types.png");
  const QByteArray json = DescriptionJson(sheet.description);

  const QJsonObject root = QJsonDocument::fromJson(json).object();
  // Keyed by name, in the order of the views.
  const QJsonObject frames = root["frames"].toObject();
  // Stops here on a wrong count, since keys()[view] below needs that many frames.
  ASSERT_EQ(frames.size(), ViewCount);
  for (int view = 0; view < ViewCount; ++view) {
    const SheetRect &r = sheet.description.layout.views[std::size_t(view)];
    // QJsonObject sorts its keys by text. With two digits, view02 comes before view10; as view2 it
    // would come after, and the frames would leave the order of the views.
    const QString name = QStringLiteral("view%1").arg(view, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(frames.keys()[view], name);
    const QJsonObject frame = frames[name]["frame"].toObject();
    EXPECT_EQ(QRect(frame["x"].toInt(), frame["y"].toInt(), frame["w"].toInt(), frame["h"].toInt()),
              QRect(r.x, r.y, r.width, r.height))
        << "view " << view;
  }
  const QJsonObject meta = root["meta"].toObject();
  EXPECT_EQ(meta["image"].toString(), QStringLiteral("coach.png"));
  EXPECT_EQ(meta["size"]["w"].toInt(), sheet.colors.width);
  const QJsonArray types = meta["kwySheet"]["types"].toArray();
  ASSERT_EQ(types.size(), ColorTypeCount);
  // The types are listed by type number, so the enumerator serves as the index.
  EXPECT_EQ(types[ColorWindow1Neon]["color"].toString(), QStringLiteral("#00A0FF"));
  EXPECT_EQ(types[ColorWindow1Neon]["name"].toString(), QStringLiteral("Window1 (neon at night)"));

  const auto back = ParseDescription(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->formatVersion, SheetFormatVersion);
  EXPECT_EQ(back->sizes, SheetSizesOf(*vehicle, LayerZoom2));
  EXPECT_EQ(back->flags, vehicle->Flags[LayerZoom2]);
  EXPECT_EQ(back->typeImage, QStringLiteral("coach.types.png"));
  EXPECT_EQ(back->words, sheet.description.words);
}

// Sheets written before the frames were keyed by name listed them; such a
// description reads as the same one.
TEST(SheetDescription, FramesListedAsBeforeReadTheSame) {
  const auto vehicle = SheetSampleVehicle();
  ViewSheet sheet = ExportSheet(*vehicle, LayerZoom2);
  const QByteArray json = DescriptionJson(sheet.description);
  QJsonObject root = QJsonDocument::fromJson(json).object();
  QJsonArray listed;
  const QJsonObject keyed = root["frames"].toObject();
  // Puts each key into its entry as filename, which turns the keyed form into the listed one.
  for (auto frame = keyed.begin(); frame != keyed.end(); ++frame) {
    QJsonObject entry = frame.value().toObject();
    entry["filename"] = frame.key();
    listed.append(entry);
  }
  root["frames"] = listed;
  const auto before = ParseDescription(QJsonDocument(root).toJson());
  const auto now = ParseDescription(json);
  ASSERT_TRUE(before && now);
  EXPECT_EQ(before->sizes, now->sizes);
  EXPECT_EQ(before->flags, now->flags);
  EXPECT_EQ(before->words, now->words);
}

TEST(SheetDescription, TextThatIsNoDescriptionIsNotRead) {
  const QByteArray good = DescriptionJson(DescribeSheet(TVehicle(), LayerNormal));
  // The last two are the good text with one edit each. The edits rely on its exact wording, such
  // as a side height of 14 in a default vehicle; without a match the text stays good and the test
  // fails.
  for (const QByteArray &bad :
       {QByteArray("not json"), QByteArray("[]"), QByteArray(R"({"frames": [], "meta": {}})"),
        QByteArray(good).replace("\"sideHeight\": 14", "\"sideHeight\": -1"),
        QByteArray(good).replace("\"words\": [\n",
                                 "\"words\": [{\"x\": 1, \"y\": 2, \"word\": 7},\n")})
    EXPECT_FALSE(ParseDescription(bad)) << bad.left(60).toStdString();
  // Shows that the refusals above come from the edits and not from the text they started with.
  EXPECT_TRUE(ParseDescription(good));
}
