/*
 * Checks export-png and import-png by running kwytool on a copy of the example document and
 * comparing files, exit codes and messages. The fixture copies the document with its zoom file
 * into a temporary folder and also loads it into doc, from which the tests work out which layers
 * exist and where a view lies on its sheet. Most tests export a sheet, alter one of its files and
 * import it again into another document, so an import test depends on the export before it. Exit
 * code 1 stands for a file or item that cannot be taken, 2 for a command line that is refused.
 */
#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/sheet/sheet_layout.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

QString Example(const QString &name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/") + name;
}

class PngSheetTest : public ::testing::Test {
protected:
  // A fatal failure in here makes googletest skip the test body, so the tests may use doc and the
  // copied files without checking them again.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The zoom file has to come along: the coach's zoom 2 layer is stored there, not in the .kwy,
    // and it is looked up beside the document by name.
    for (const char *name : {"example.kwy", "example-00-01.fz2"})
      ASSERT_TRUE(QFile::copy(Example(name), Path(name))) << name;
    doc.FileName = Path("example.kwy");
    ASSERT_TRUE(LoadDocument(doc).ok);
  }
  QString Path(const QString &name) const { return dir.filePath(name); }
  // The arguments that name the coach's zoom 2 layer.
  QStringList Coach(const QString &document = QString()) const {
    // An empty argument selects the fixture's own copy. Fleet 0, vehicle 1 is the same vehicle the
    // tests reach as doc.Fleets[0]->Vehicles[1].
    return {document.isEmpty() ? Path("example.kwy") : document,
            "--fleet",
            "0",
            "--vehicle",
            "1",
            "--layer",
            QString::number(LayerZoom2)};
  }
  // The output is a base name without a suffix; the tool adds .png, .types.png and .json to it.
  ToolRun ExportCoach() {
    return KwyTool(QStringList{"export-png"} + Coach() + QStringList{"-o", Path("coach")});
  }
  // The sheet is given by the base name ExportCoach used, and the caller supplies -o and further
  // options in more. Without an earlier ExportCoach there is no coach.png and the import fails
  // with exit code 1.
  ToolRun ImportCoach(const QStringList &more) {
    return KwyTool(QStringList{"import-png"} + Coach() + QStringList{Path("coach")} + more);
  }
  // QDir sorts by name unless told otherwise, so the result can be compared with a list written in
  // that order.
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }

  QTemporaryDir dir;
  TDocument doc;
};

} // namespace

// Every layer of every vehicle of the example, out to a sheet and back in:
// the document written is the one read, byte for byte, zoom files and all.
TEST_F(PngSheetTest, ExportThenImportGivesTheDocumentBackByteForByte) {
  const QByteArray document = ReadWholeFile(Path("example.kwy"));
  const QByteArray zoom = ReadWholeFile(Path("example-00-01.fz2"));
  int sheets = 0;
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f)
    for (std::size_t v = 0; v < doc.Fleets[f]->Vehicles.size(); ++v)
      for (int layer = 0; layer < LayerCount; ++layer) {
        // Exporting a layer the vehicle lacks is an error with exit code 1, so absent layers have
        // to be passed over here.
        if (!doc.Fleets[f]->Vehicles[v]->LayerPresent(layer))
          continue;
        const QStringList which = {Path("example.kwy"),   "--fleet",          QString::number(f),
                                   "--vehicle",           QString::number(v), "--layer",
                                   QString::number(layer)};
        const QString what =
            QStringLiteral("fleet %1 vehicle %2 layer %3").arg(f).arg(v).arg(layer);
        // Each round writes the same sheet and back names again. That works without --force, which
        // guards the document being read and not other existing outputs.
        const ToolRun out =
            KwyTool(QStringList{"export-png"} + which + QStringList{"-o", Path("sheet")});
        ASSERT_EQ(out.exitCode, 0) << what.toStdString() << out.err.toStdString();
        const ToolRun in = KwyTool(QStringList{"import-png"} + which +
                                   QStringList{Path("sheet.png"), "-o", Path("back.kwy")});
        ASSERT_EQ(in.exitCode, 0) << what.toStdString() << in.err.toStdString();
        EXPECT_EQ(ReadWholeFile(Path("back.kwy")), document) << what.toStdString();
        // The zoom file takes its name from the output document, back.kwy giving back-00-01.fz2.
        // It is compared in each round, because an import of any layer writes the complete
        // document with its zoom layers.
        EXPECT_EQ(ReadWholeFile(Path("back-00-01.fz2")), zoom) << what.toStdString();
        ++sheets;
      }
  // Guards against a loop that passes because it found nothing to export.
  EXPECT_GE(sheets, 4);
  EXPECT_EQ(ReadWholeFile(Path("example.kwy")), document) << "the input is never written";
}

TEST_F(PngSheetTest, ExportWritesThePicturesAndTheDescription) {
  ASSERT_EQ(ExportCoach().exitCode, 0);
  EXPECT_EQ(Files(), (QStringList{"coach.json", "coach.png", "coach.types.png", "example-00-01.fz2",
                                  "example.kwy"}));
  // The expected size is computed from the loaded vehicle instead of being written as numbers, so
  // it follows the example document if that changes.
  const SheetLayout layout = LayOutSheet(*doc.Fleets[0]->Vehicles[1], LayerZoom2);
  EXPECT_EQ(QImage(Path("coach.png")).size(), QSize(layout.width, layout.height));
  EXPECT_TRUE(ReadWholeFile(Path("coach.json")).contains("\"image\": \"coach.png\""));
}

TEST_F(PngSheetTest, AnImportOverItsInputIsRefusedUnlessForced) {
  ASSERT_EQ(ExportCoach().exitCode, 0);
  QImage colors(Path("coach.png"));
  // The pixel to paint is taken from inside a view's rectangle, so that it belongs to the vehicle
  // and the change must reach the saved layer.
  const SheetRect side = LayOutSheet(*doc.Fleets[0]->Vehicles[1], LayerZoom2).views[1];
  colors.setPixel(side.x, side.y, qRgb(9, 8, 7));
  ASSERT_TRUE(colors.save(Path("coach.png")));
  const QByteArray document = ReadWholeFile(Path("example.kwy"));
  const QByteArray zoom = ReadWholeFile(Path("example-00-01.fz2"));

  // A refused use, not a failed file: a usage error.
  const ToolRun refused = ImportCoach({"-o", Path("example.kwy")});
  EXPECT_EQ(refused.exitCode, 2);
  // Only the start is compared, since more text may follow the first line of a usage error.
  EXPECT_TRUE(refused.err.startsWith(QStringLiteral("kwytool import-png: -o %1 is the document "
                                                    "read; --force writes over it\n")
                                         .arg(Path("example.kwy"))))
      << refused.err.toStdString();
  // The painted pixel belongs to a zoom layer, so a write that should not have happened would show
  // in this file and not in the .kwy.
  EXPECT_EQ(ReadWholeFile(Path("example-00-01.fz2")), zoom);

  const ToolRun forced = ImportCoach({"-o", Path("example.kwy"), "--force"});
  ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
  EXPECT_EQ(ReadWholeFile(Path("example.kwy")), document)
      << "the zoom layer changed, not the document";
  EXPECT_NE(ReadWholeFile(Path("example-00-01.fz2")), zoom);
}

TEST_F(PngSheetTest, RefusedSheetsWriteNothingAndSayWhy) {
  ASSERT_EQ(ExportCoach().exitCode, 0);
  // Held in memory because the loop below overwrites coach.png, while both cases are derived from
  // the picture as exported.
  const QImage colors(Path("coach.png"));
  const SheetRect side = LayOutSheet(*doc.Fleets[0]->Vehicles[1], LayerZoom2).views[1];
  QImage partial = colors;
  // Alpha 200 lies between transparent (0) and opaque (255), which is what the import refuses
  // without --threshold.
  partial.setPixel(side.x + 3, side.y + 2, qRgba(10, 20, 30, 200));
  // In the first message %3 occurs twice and a single arg() call fills both places: the height is
  // the same on both sides and just the width is one pixel short.
  const struct {
    const char *what;
    QImage picture;
    QString message;
  } cases[] = {
      {"another size", colors.copy(0, 0, colors.width() - 1, colors.height()),
       QStringLiteral("%1 is %2 x %3 pixels; the sheet of this layer is %4 x %3 pixels")
           .arg(Path("coach.png"))
           .arg(colors.width() - 1)
           .arg(colors.height())
           .arg(colors.width())},
      {"partial alpha", partial,
       QStringLiteral("%1 has a partly transparent pixel at %2, %3; --threshold")
           .arg(Path("coach.png"))
           .arg(side.x + 3)
           .arg(side.y + 2)},
  };
  // The partial alpha case has to stay last. Its picture remains in coach.png after the loop, and
  // the --threshold run below imports exactly that file.
  for (const auto &c : cases) {
    ASSERT_TRUE(c.picture.save(Path("coach.png")));
    const ToolRun run = ImportCoach({"-o", Path("out.kwy")});
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("kwytool: ") + c.message))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.kwy"))) << c.what;
  }
  // Thresholded, the partly transparent pixel is taken as opaque.
  const ToolRun thresholded = ImportCoach({"-o", Path("out.kwy"), "--threshold"});
  ASSERT_EQ(thresholded.exitCode, 0) << thresholded.err.toStdString();
  TDocument out;
  out.FileName = Path("out.kwy");
  ASSERT_TRUE(LoadDocument(out).ok);
  const TVehicle &v = *out.Fleets[0]->Vehicles[1];
  const ConstViewPixels left = v.ViewBuffer(1, LayerZoom2);
  // The side view sits at the bottom of its buffer, so sheet rows are shifted by the difference in
  // height: with a buffer of 60 rows and a side of 40, sheet row 2 is buffer row 22. The pixel
  // word holds blue, green and red from high to low, so red 10, green 20, blue 30 becomes
  // 0x1E140A, and the top byte is 0 because the alpha of 200 is dropped.
  EXPECT_EQ(left.At(3, left.height - side.height + 2), PixelWord(0x001E140A));
}

// A type picture whose palette index lies beyond its colour table names no
// type (Qt takes such a pixel as opaque black, the colour of Normal): it is
// refused like a colour outside the palette, with its coordinates.
TEST_F(PngSheetTest, ATypeIndexBeyondTheColourTableIsRefused) {
  ASSERT_EQ(ExportCoach().exitCode, 0);
  QImage types(Path("coach.types.png"));
  // The test writes a palette index straight into the scan line, which is right only for one byte
  // per pixel.
  ASSERT_EQ(types.format(), QImage::Format_Indexed8);
  const SheetRect side = LayOutSheet(*doc.Fleets[0]->Vehicles[1], LayerZoom2).views[1];
  const int x = side.x + 3;
  const int y = side.y + 2;
  // The index used below is colorCount() + 1 and must fit into a byte. With 254 entries it is 255,
  // which still fits; with 255 it would wrap to 0, a valid index, and the test would prove
  // nothing.
  ASSERT_LT(types.colorCount(), 255);
  // Written through scanLine because setPixel rejects an index outside the colour table. With 12
  // entries the valid indexes are 0 to 11 and this one is 13.
  types.scanLine(y)[x] = uchar(types.colorCount() + 1);
  ASSERT_TRUE(types.save(Path("coach.types.png")));
  const ToolRun run = ImportCoach({"-o", Path("out.kwy")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(
      QStringLiteral("%1 has a colour outside the palette of colour types at %2, %3")
          .arg(Path("coach.types.png"))
          .arg(x)
          .arg(y)))
      << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(Path("out.kwy")));
}

// A name that ends in a separator, or names a folder, would give the sheet
// the hidden files .png, .types.png and .json: refused, nothing written.
TEST_F(PngSheetTest, AnOutputThatNamesAFolderIsRefused) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("sheets"));
  // The three outputs are an existing folder with a separator, the same folder without one, and a
  // folder that does not exist. The last is recognised by its separator alone and must not be
  // created.
  for (const QString &output : {Path("sheets/"), Path("sheets"), Path("new/")}) {
    SCOPED_TRACE(output.toStdString());
    const ToolRun run = KwyTool(QStringList{"export-png"} + Coach() + QStringList{"-o", output});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("names a folder")) << run.err.toStdString();
    // The Hidden filter is needed because the files that might appear here start with a dot, and a
    // plain listing would leave them out.
    EXPECT_TRUE(QDir(Path("sheets"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path("new")));
  }
}

TEST_F(PngSheetTest, BadArgumentsAndMissingThings) {
  for (const QStringList &args : {
           // In order: no -o, no --fleet, a layer number out of range, --force on an export, an
           // import without a sheet, and --fleet given twice.
           QStringList{"export-png", Path("example.kwy"), "--fleet", "0", "--vehicle", "0"},
           QStringList{"export-png", Path("example.kwy"), "--vehicle", "0", "-o", "x"},
           QStringList{"export-png", Path("example.kwy"), "--fleet", "0", "--vehicle", "0",
                       "--layer", "3", "-o", "x"},
           QStringList{"export-png", Path("example.kwy"), "--fleet", "0", "--vehicle", "0", "-o",
                       "x", "--force"},
           QStringList{"import-png", Path("example.kwy"), "--fleet", "0", "--vehicle", "0", "-o",
                       "x.kwy"},
           QStringList{"import-png", Path("example.kwy"), "--fleet", "0", "--fleet", "0",
                       "--vehicle", "0", "s", "-o", "x.kwy"},
       })
    EXPECT_EQ(KwyTool(args).exitCode, 2) << args.join(' ').toStdString();

  // Layer 0 is a valid number that this vehicle happens to lack, so the exit code is 1, whereas
  // layer 3 above is refused as a usage error with 2.
  const ToolRun noLayer = KwyTool({"export-png", Path("example.kwy"), "--fleet", "0", "--vehicle",
                                   "0", "--layer", "0", "-o", Path("x")});
  EXPECT_EQ(noLayer.exitCode, 1);
  EXPECT_TRUE(noLayer.err.contains("has no layer 0")) << noLayer.err.toStdString();
  const ToolRun noFolder = KwyTool({"export-png", Path("example.kwy"), "--fleet", "0", "--vehicle",
                                    "0", "-o", Path("missing/x")});
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_TRUE(noFolder.err.contains(Path("missing/x.png") + ": no such file or folder"))
      << noFolder.err.toStdString();
  // Nothing was exported in this test, so coach.png does not exist.
  const ToolRun noSheet = ImportCoach({"-o", Path("out.kwy")});
  EXPECT_EQ(noSheet.exitCode, 1);
  EXPECT_TRUE(noSheet.err.contains(Path("coach.png"))) << noSheet.err.toStdString();
  const ToolRun help = KwyTool({"--help"});
  EXPECT_TRUE(help.out.contains("export-png") && help.out.contains("import-png"));
}

// A sheet's file that cannot be taken is named as the sheet was given, with
// the reason.
TEST_F(PngSheetTest, SheetFilesThatCannotBeReadOrWrittenAreNamedAsGivenWithTheReason) {
  // Running inside the temporary folder lets the arguments be relative, so the messages show
  // whether a name is repeated as given or turned into a full path.
  const ToolStart here{.workingDirectory = dir.path()};
  const QStringList coach = {"--fleet", "0", "--vehicle", "1", "--layer", "1"};
  ASSERT_EQ(KwyTool(QStringList{"export-png", "example.kwy", "-o", "coach"} + coach, here).exitCode,
            0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  ASSERT_TRUE(QFile::copy(Path("coach.png"), Path("text.png")));
  {
    // The inner block closes the file before the tool reads it. Opening with WriteOnly truncates
    // the copied picture, leaving a file with a .png name and no PNG content.
    QFile text(Path("text.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
  }
  const struct {
    const char *sheet;
    const char *message;
  } cases[] = {
      {"missing", "kwytool: cannot read missing.png: no such file or folder\n"},
      {"nowhere/coach", "kwytool: cannot read nowhere/coach.png: no such file or folder\n"},
      {"folder", "kwytool: cannot read folder.png: is a folder\n"},
      {"text", "kwytool: text.png is not a PNG picture\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sheet);
    const ToolRun run =
        KwyTool(QStringList{"import-png", "example.kwy", c.sheet, "-o", "out.kwy"} + coach, here);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.message);
  }
  // One check after the loop is enough, as all the cases name the same output.
  EXPECT_FALSE(QFile::exists(Path("out.kwy")));

  const ToolRun unwritable =
      KwyTool(QStringList{"export-png", "example.kwy", "-o", "nowhere/coach"} + coach, here);
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_EQ(unwritable.err, "kwytool: cannot write nowhere/coach.png: no such file or folder\n");
}

// Every layer of every vehicle out as F-V-LAYER sheets and back in: the
// same document, byte for byte; a sheet changed changes its layer alone.
TEST_F(PngSheetTest, AllSheetsOfADocumentGoOutAndComeBack) {
  const ToolStart here{.workingDirectory = dir.path()};
  const ToolRun out = KwyTool({"export-png", "example.kwy", "--all", "-o", "sheets"}, here);
  ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
  QStringList expected;
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f)
    for (std::size_t v = 0; v < doc.Fleets[f]->Vehicles.size(); ++v)
      for (int layer = 0; layer < LayerCount; ++layer)
        if (doc.Fleets[f]->Vehicles[v]->LayerPresent(layer))
          for (const char *suffix : {".json", ".png", ".types.png"})
            expected << QStringLiteral("%1-%2-%3%4").arg(f).arg(v).arg(layer).arg(suffix);
  // Both lists must be in plain string order, where 0-10-2 comes before 0-2-2; the loops alone
  // would yield numeric order.
  expected.sort();
  // The test does not make the sheets folder; with --all the export creates it.
  EXPECT_EQ(QDir(Path("sheets")).entryList(QDir::Files, QDir::Name), expected);

  const ToolRun in =
      KwyTool({"import-png", "example.kwy", "--all", "sheets", "-o", "back.kwy"}, here);
  ASSERT_EQ(in.exitCode, 0) << in.err.toStdString();
  EXPECT_EQ(ReadWholeFile(Path("back.kwy")), ReadWholeFile(Path("example.kwy")));
  EXPECT_EQ(ReadWholeFile(Path("back-00-01.fz2")), ReadWholeFile(Path("example-00-01.fz2")));

  // The coach's zoom 2 sheet painted on: only its zoom file changes.
  QImage colors(Path("sheets/0-1-1.png"));
  const SheetRect side = LayOutSheet(*doc.Fleets[0]->Vehicles[1], LayerZoom2).views[1];
  colors.setPixel(side.x, side.y, qRgb(9, 8, 7));
  ASSERT_TRUE(colors.save(Path("sheets/0-1-1.png")));
  const ToolRun changed =
      KwyTool({"import-png", "example.kwy", "--all", "sheets", "-o", "changed.kwy"}, here);
  ASSERT_EQ(changed.exitCode, 0) << changed.err.toStdString();
  EXPECT_EQ(ReadWholeFile(Path("changed.kwy")), ReadWholeFile(Path("example.kwy")));
  EXPECT_NE(ReadWholeFile(Path("changed-00-01.fz2")), ReadWholeFile(Path("example-00-01.fz2")));
}

// One refused sheet refuses them all: every refusal is named, and nothing
// is written.
TEST_F(PngSheetTest, AnyRefusedSheetRefusesTheWholeImport) {
  const ToolStart here{.workingDirectory = dir.path()};
  ASSERT_EQ(KwyTool({"export-png", "example.kwy", "--all", "-o", "sheets"}, here).exitCode, 0);
  ASSERT_TRUE(QFile::copy(Path("sheets/0-0-2.png"), Path("sheets/7-0-2.png")));
  // The copy succeeds because the export wrote no 0-0-0.png: QFile::copy does not overwrite, and
  // vehicle 0 of fleet 0 has no layer 0.
  ASSERT_TRUE(QFile::copy(Path("sheets/0-0-2.png"), Path("sheets/0-0-0.png")));
  {
    QFile broken(Path("sheets/1-1-2.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
  }
  // Names of other forms are none of the sheets and are left alone.
  for (const char *other : {"notes.png", "01-0-2.png", "0-0-2.png.bak"})
    ASSERT_TRUE(fixture::WriteFile(Path(QStringLiteral("sheets/") + other), "x"));
  const ToolRun run =
      KwyTool({"import-png", "example.kwy", "--all", "sheets", "-o", "out.kwy"}, here);
  EXPECT_EQ(run.exitCode, 1);
  // The refusals come in the order of the sheet names, followed by the count. The good sheets in
  // the folder are not mentioned, and they are not imported either.
  EXPECT_EQ(run.err, "kwytool: sheets/0-0-0.png: vehicle 0 of fleet 0 has no layer 0\n"
                     "kwytool: sheets/1-1-2.png is not a PNG picture\n"
                     "kwytool: sheets/7-0-2.png: the document has no fleet 7\n"
                     "kwytool: nothing imported from sheets: 3 sheet(s) refused\n");
  EXPECT_FALSE(QFile::exists(Path("out.kwy")));

  // mkpath(".") creates the folder that the QDir itself names.
  ASSERT_TRUE(QDir(Path("empty")).mkpath("."));
  const ToolRun none =
      KwyTool({"import-png", "example.kwy", "--all", "empty", "-o", "out.kwy"}, here);
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "kwytool: empty holds no sheet named F-V-LAYER.png\n");
}

TEST_F(PngSheetTest, AllGoesWithoutAChosenVehicle) {
  const ToolStart here{.workingDirectory = dir.path()};
  const struct {
    QStringList args;
    const char *message;
  } cases[] = {
      {{"export-png", "example.kwy", "--all", "--fleet", "0", "-o", "s"},
       "kwytool export-png: --all takes every vehicle and layer; it goes without --fleet, "
       "--vehicle and --layer"},
      {{"import-png", "example.kwy", "s", "--all", "--layer", "1", "-o", "x.kwy"},
       "kwytool import-png: --all takes every vehicle and layer; it goes without --fleet, "
       "--vehicle and --layer"},
      {{"export-png", "example.kwy", "--fleet", "0", "-o", "s"},
       "kwytool export-png: --fleet F and --vehicle V, or --all, are needed"},
      {{"import-png", "example.kwy", "s", "-o", "x.kwy"},
       "kwytool import-png: --fleet F and --vehicle V, or --all, are needed"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun run = KwyTool(c.args, here);
    EXPECT_EQ(run.exitCode, 2);
    // The added newline pins the whole first line, so a longer message would fail, while usage
    // text below it is allowed.
    EXPECT_TRUE(run.err.startsWith(QLatin1String(c.message) + '\n')) << run.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(Path("s")));
}
