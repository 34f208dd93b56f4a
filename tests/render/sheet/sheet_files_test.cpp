/*
 * Writes one layer of a sample vehicle as a sheet of a colour picture, a type picture and a
 * description, reads the files into a copy and compares the pixel words. The fixture holds the
 * vehicle, the paths in a temporary folder and the issue of the last read. A test calls Write
 * first, may then edit, remove or spoil a file, and calls Read, which leaves the fixture's vehicle
 * untouched for the comparison. Tests without the fixture check path names and the arrangement of
 * views.
 */
#include "render/sheet/sheet_files.h"
#include "render/view_boxes.h"
#include "support/sheet_samples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

// The PNG colour type of a file's header (2 RGB, 3 palette, 6 RGB with alpha).
int PngColorType(const QString &path) {
  // A PNG has an 8-byte signature, then the first chunk's 4-byte length and its type at offset 12.
  // Width and height fill bytes 16 to 23, so the bit depth is byte 24 and the colour type byte 25.
  // A shorter file or another first chunk gives -1.
  const QByteArray head = ReadWholeFile(path).left(26);
  return head.size() == 26 && head.mid(12, 4) == "IHDR" ? int(head[25]) : -1;
}

class SheetFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    vehicle = SheetSampleVehicle();
    paths = SheetPathsFor(dir.filePath("coach"));
  }
  void Write(int layer) {
    const SheetWriteOutcome outcome = WriteViewSheet(*vehicle, layer, paths);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(outcome.ok) << outcome.failedPath.toStdString();
  }
  // A copy of the vehicle with the sheet read into `layer`; the refusal in
  // `issue`.
  std::unique_ptr<TVehicle> Read(int layer, AlphaRule rule = AlphaRule::Refuse) {
    auto copy = std::make_unique<TVehicle>(*vehicle);
    const SheetWords words = ReadViewSheet(*copy, layer, paths, rule);
    issue = words.issue;
    // The words are placed even after a refusal, so the refusal tests also show that this changes
    // nothing.
    PlaceSheet(*copy, layer, words);
    return copy;
  }
  QStringList Files() const {
    // Folders count too, and the names come sorted, so a test can compare the whole list at once.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir;
  std::unique_ptr<TVehicle> vehicle;
  SheetPaths paths;
  SheetIssue issue;
};

} // namespace

TEST(SheetPaths, AnyOfTheThreeFilesNamesTheSheet) {
  for (const char *given : {"/a/coach", "/a/coach.png", "/a/coach.types.png", "/a/coach.json",
                            "/a/coach.PNG", "/a/coach.Types.Png"}) {
    // The ending is matched without regard to case and replaced in lower case: /a/coach.PNG gives
    // /a/coach.png.
    const SheetPaths p = SheetPathsFor(given);
    EXPECT_EQ(p.colors, QStringLiteral("/a/coach.png")) << given;
    EXPECT_EQ(p.types, QStringLiteral("/a/coach.types.png"));
    EXPECT_EQ(p.description, QStringLiteral("/a/coach.json"));
  }
  EXPECT_EQ(SheetPathsFor("/a/coach.v2").colors, QStringLiteral("/a/coach.v2.png"));
}

// The sheet's columns are the editor's display variants: in each, a box's
// view lies where the box's normal view lies in the first column.
TEST(SheetLayout, EachColumnShowsTheBoxesOfOneDisplayVariant) {
  const auto v = SheetSampleVehicle();
  const SheetLayout layout = LayOutSheet(*v, LayerNormal);
  // View 8 is view 1's counterpart in the extra-side variant, so their distance is one column.
  const int columnStep = layout.views[8].x - layout.views[1].x;
  for (int mode = DisplayNormal; mode <= DisplayBoth; ++mode)
    for (int tag = 0; tag < BoxCount; ++tag) {
      const SheetRect &shown = layout.views[std::size_t(*ViewOfBox(tag, mode, EveryViewFlags))];
      const SheetRect &normal = layout.views[std::size_t(*ViewOfBox(tag, DisplayNormal, 0))];
      EXPECT_EQ(shown.y, normal.y) << "box " << tag << " variant " << mode;
      // A distance of zero columns passes as well, as for a view that a variant shares with the
      // first column.
      EXPECT_EQ((shown.x - normal.x) % columnStep, 0) << "box " << tag << " variant " << mode;
    }
}

TEST_F(SheetFilesTest, EveryLayerComesBackWordForWordThroughTheFiles) {
  for (int layer = 0; layer < LayerCount; ++layer) {
    Write(layer);
    EXPECT_EQ(Files(), (QStringList{"coach.json", "coach.png", "coach.types.png"}));
    EXPECT_EQ(PngColorType(paths.colors), 6);
    EXPECT_EQ(PngColorType(paths.types), 3);
    const QImage types(paths.types);
    ASSERT_EQ(types.format(), QImage::Format_Indexed8);
    QList<QRgb> palette;
    for (const std::uint32_t rgb : TypePalette)
      palette.append(0xFF000000u | rgb);
    EXPECT_EQ(types.colorTable(), palette);

    // Read into a vehicle whose extents were cleared.
    const auto before = std::make_unique<TVehicle>(*vehicle);
    // The extent is overwritten first, so a read that placed nothing would show up as changed
    // words.
    FillExtents(*vehicle, layer, 0x00ABCDEF);
    const auto back = Read(layer);
    EXPECT_TRUE(issue.Ok()) << SheetIssueText(issue).toStdString();
    EXPECT_EQ(ChangedWords(*before, *back, layer), std::vector<ChangedWord>{}) << "layer " << layer;
    vehicle = std::make_unique<TVehicle>(*before);
  }
}

TEST_F(SheetFilesTest, AnImageEditorsChangeOfOnePixelInEachPictureChangesTwoWords) {
  Write(LayerZoom2);
  const SheetLayout layout = LayOutSheet(*vehicle, LayerZoom2);
  const SheetRect side = layout.views[1];
  const SheetRect roof = layout.views[10];
  QImage colors(paths.colors);
  colors.setPixel(side.x + 2, side.y + 1, qRgb(1, 2, 3));
  ASSERT_TRUE(colors.save(paths.colors));
  QImage types(paths.types);
  // In an indexed image setPixel takes the palette index, which here is the colour type itself.
  types.setPixel(roof.x, roof.y + 4, ColorWindow2Neon);
  ASSERT_TRUE(types.save(paths.types));

  const auto back = Read(LayerZoom2);
  ASSERT_TRUE(issue.Ok()) << SheetIssueText(issue).toStdString();
  const std::vector<ChangedWord> changed = ChangedWords(*vehicle, *back, LayerZoom2);
  ASSERT_EQ(changed.size(), 2u);
  const ConstViewPixels buffer = vehicle->ViewBuffer(1, LayerZoom2);
  // The sheet shows only the extent, which in a side view is the bottom rows of the buffer, so
  // sheet row 1 is buffer row top + 1. The roof view needs no shift: row 4 stays row 4.
  const int top = buffer.height - side.height;
  EXPECT_EQ(changed[0].view, 1);
  EXPECT_EQ(QPoint(changed[0].x, changed[0].y), QPoint(2, top + 1));
  // The word keeps red in its lowest byte, so the colour 1, 2, 3 reads 0x030201.
  EXPECT_EQ(changed[0].after & RgbMask, PixelWord(0x030201));
  EXPECT_EQ(changed[1].view, 10);
  EXPECT_EQ(QPoint(changed[1].x, changed[1].y), QPoint(0, 4));
  EXPECT_EQ(changed[1].after, MakePixelWord(ColorWindow2Neon, changed[1].before));
}

TEST_F(SheetFilesTest, APlainPictureWithoutTypesOrDescriptionComesInAsItLooks) {
  Write(LayerNormal);
  ASSERT_TRUE(QFile::remove(paths.types));
  ASSERT_TRUE(QFile::remove(paths.description));
  const auto back = Read(LayerNormal);
  ASSERT_TRUE(issue.Ok()) << SheetIssueText(issue).toStdString();
  // Without the type picture the types are lost: a changed word keeps only its RGB bits, or
  // becomes 0 if it was half-transparent. Transparent words must come back as they were, so none
  // may appear here.
  for (const ChangedWord &c : ChangedWords(*vehicle, *back, LayerNormal)) {
    const int type = ColorTypeOf(c.before);
    ASSERT_NE(type, ColorTransparent);
    ASSERT_EQ(c.after, (c.before == HalfTransparent ? 0 : c.before & RgbMask))
        << std::hex << c.before;
  }
}

TEST_F(SheetFilesTest, FilesThatCannotBeReadAreRefusedByName) {
  Write(LayerNormal);
  const QByteArray description = ReadWholeFile(paths.description);
  const struct {
    const char *what;
    std::function<void()> spoil;
    SheetIssueKind kind;
    QString path;
  } cases[] = {
      {"no colour picture", [&] { QFile::remove(paths.colors); }, SheetIssueKind::Unreadable,
       paths.colors},
      {"a folder for the colour picture",
       [&] {
         // The file has to go first, as mkdir fails on a name in use.
         QFile::remove(paths.colors);
         QDir(dir.path()).mkdir("coach.png");
       },
       SheetIssueKind::Unreadable, paths.colors},
      {"a colour picture that is none",
       [&] {
         QFile f(paths.colors);
         f.open(QIODevice::WriteOnly);
         f.write("GIF89a");
       },
       SheetIssueKind::Unreadable, paths.colors},
      {"a type picture that is none",
       [&] {
         QFile f(paths.types);
         f.open(QIODevice::WriteOnly);
         f.write("\x89PNG\r\n");
       },
       SheetIssueKind::Unreadable, paths.types},
      {"a description that is none",
       [&] {
         QFile f(paths.description);
         f.open(QIODevice::WriteOnly);
         f.write(description.left(description.size() / 2));
       },
       SheetIssueKind::DescriptionUnreadable, paths.description},
      {"a colour picture of another size",
       [&] { QImage(7, 5, QImage::Format_ARGB32).save(paths.colors); }, SheetIssueKind::PictureSize,
       paths.colors},
  };
  for (const auto &c : cases) {
    c.spoil();
    const auto back = Read(LayerNormal);
    EXPECT_EQ(issue.kind, c.kind) << c.what;
    EXPECT_EQ(issue.path, c.path) << c.what;
    // Only a file that could not be read has a reason; one read is no picture.
    if (c.kind == SheetIssueKind::Unreadable) {
      EXPECT_EQ(issue.problem != FileProblem::None,
                QFileInfo(c.path).isDir() || !QFile::exists(c.path))
          << c.what;
    }
    EXPECT_EQ(ChangedWords(*vehicle, *back, LayerNormal), std::vector<ChangedWord>{}) << c.what;
    // Where the case made a folder, it must go before Write can put the picture there again; for a
    // plain file rmdir does nothing.
    QDir(dir.path()).rmdir("coach.png");
    Write(LayerNormal);
  }
}

TEST_F(SheetFilesTest, AFileThatCannotBeWrittenLeavesTheOldSheetWhole) {
  Write(LayerNormal);
  const QByteArray oldColors = ReadWholeFile(paths.colors);
  const QByteArray oldDescription = ReadWholeFile(paths.description);
  // A folder stands where the type picture must go. (One at its temporary
  // name would be no obstacle: the write takes another name beside it.)
  ASSERT_TRUE(QFile::remove(paths.types));
  ASSERT_TRUE(QDir(dir.path()).mkdir("coach.types.png"));
  // The new length makes the new sheet differ from the old one, so a replaced old file would be
  // noticed.
  vehicle->Length = 20;
  const SheetWriteOutcome outcome = WriteViewSheet(*vehicle, LayerNormal, paths);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.failedPath, paths.types);
  EXPECT_EQ(ReadWholeFile(paths.colors), oldColors);
  EXPECT_EQ(ReadWholeFile(paths.description), oldDescription);
  // Here coach.types.png is the folder.
  EXPECT_EQ(Files(), (QStringList{"coach.json", "coach.png", "coach.types.png"}));
}
