/*
 * Checks the render-train and thumbnail commands against the drawing code they share with the
 * editor. The fixture loads the same document that the tool is given, paints the expected picture
 * in the test's process and compares the PNG bytes, so a difference in settings, drawing or
 * encoding shows. The refusals are checked by exit code, by message where one is given, and by the
 * absence of an output file. The last test puts a journal beside the document and makes sure that
 * a thumbnail leaves it as it was.
 */
#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/journal_file.h"
#include "render/document_thumbnail.h"
#include "render/png_bytes.h"
#include "render/train_picture.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace kwy;

namespace {

QString Example(const QString &name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/") + name;
}

// The example document with its zoom file in a folder of its own, and the
// same document as the editor opens it.
class TrainToolTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"example.kwy", "example-00-01.fz2"})
      ASSERT_TRUE(QFile::copy(Example(name), dir.filePath(name)));
    doc.FileName = dir.filePath("example.kwy");
    ASSERT_TRUE(LoadDocument(doc).ok);
  }

  // The tool's working directory is the temporary folder, so the tests can pass bare file names,
  // and messages that quote a name can be compared exactly.
  ToolRun Run(const QStringList &args) { return KwyTool(args, {{}, dir.path(), {}}); }
  QString Path(const QString &name) const { return dir.filePath(name); }

  // The pointers are borrowed: the vehicles belong to doc and must stay there as long as a picture
  // made from the list is in use.
  std::vector<const TVehicle *> Fleet(int fleet) const {
    std::vector<const TVehicle *> vehicles;
    for (const auto &v : doc.Fleets[std::size_t(fleet)]->Vehicles)
      vehicles.push_back(v.get());
    return vehicles;
  }

  QTemporaryDir dir;
  TDocument doc;
};

} // namespace

// The preview exports the bytes of PngBytes(TrainPicture::Paint()): the tool
// writes the same file for the same settings.
TEST_F(TrainToolTest, RenderTrainWritesThePreviewsPictureByteForByte) {
  struct Case {
    QStringList options;
    TrainSettings settings;
  };
  // Options left out must give the defaults of TrainSettings, as the first case checks with none
  // at all. The numbers on the command line are not those of the enums by name: "--night 1" is
  // Night0, "--night 3" is Night012 and "--variant 2" is DisplayDoors.
  const Case cases[] = {
      {{}, {}},
      {{"--layer", "1", "--zoom", "3", "--gap", "4"}, {LayerZoom2, 3, 4}},
      {{"--night", "3", "--variant", "2", "--gap", "0"},
       {LayerNormal, 1, 0, NightMode::Night012, DisplayDoors}},
      {{"--layer", "0", "--zoom", "2", "--night", "1"},
       {LayerZoom4, 2, DefaultTrainGap, NightMode::Night0}},
  };
  for (const int fleet : {0, 1})
    for (const Case &c : cases) {
      SCOPED_TRACE(c.options.join(' ').toStdString() + " fleet " + std::to_string(fleet));
      // The name is the same for every case, so a picture left by the case before could otherwise
      // be taken for the output of this one.
      QFile::remove(Path("train.png"));
      const ToolRun run = Run(QStringList{"render-train", "example.kwy", "--fleet",
                                          QString::number(fleet), "-o", "train.png"} +
                              c.options);
      ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
      const QByteArray expected = PngBytes(TrainPicture(Fleet(fleet), c.settings).Paint());
      // Without this, an encoder failing on both sides could pass as two equal empty results.
      ASSERT_FALSE(expected.isEmpty());
      EXPECT_EQ(test::ReadWholeFile(Path("train.png")), expected);
    }
  // Written to standard output as well; a missing layer is said on stderr.
  const ToolRun out =
      Run({"render-train", "example.kwy", "--fleet", "0", "--layer", "1", "-o", "-"});
  EXPECT_EQ(out.exitCode, 0);
  TrainSettings zoom2;
  zoom2.layer = LayerZoom2;
  // The raw bytes are compared, since a PNG would not survive being decoded as text. The warning
  // goes to the other stream and so cannot end up inside the picture.
  EXPECT_EQ(out.outBytes, PngBytes(TrainPicture(Fleet(0), zoom2).Paint()));
  EXPECT_EQ(out.err.toStdString(),
            "kwytool: warning: 2 of the 3 vehicles have no layer 1 and show their "
            "normal layer\n");
}

TEST_F(TrainToolTest, RenderTrainRefusals) {
  // A third fleet, empty.
  doc.Fleets.push_back(std::make_unique<TFleet>());
  // The changed document gets a name of its own, as the later cases still need example.kwy as it
  // was. It has fleets 0 to 2, so 2 exists but is empty and 3 is missing.
  doc.FileName = Path("empty.kwy");
  ASSERT_TRUE(fixture::WriteFile(doc.FileName, DocumentBytes(doc)));
  struct Case {
    QStringList args;
    int exitCode;
    QString err;
  };
  // Exit code 1 comes with an exact message about the document. The cases with code 2 have values
  // out of range, an unknown file ending or no fleet, and their empty err means that the message
  // is not compared.
  const Case cases[] = {
      {{"empty.kwy", "--fleet", "3", "-o", "t.png"}, 1, "kwytool: empty.kwy has no fleet 3\n"},
      {{"empty.kwy", "--fleet", "2", "-o", "t.png"},
       1,
       "kwytool: fleet 2 has no vehicle with a side view to show\n"},
      {{"example.kwy", "--fleet", "0", "--zoom", "9", "-o", "t.png"}, 2, {}},
      {{"example.kwy", "--fleet", "0", "--gap", "65", "-o", "t.png"}, 2, {}},
      {{"example.kwy", "--fleet", "0", "--variant", "4", "-o", "t.png"}, 2, {}},
      {{"example.kwy", "--fleet", "0", "-o", "t.nope"}, 2, {}},
      {{"example.kwy", "-o", "t.png"}, 2, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun run = Run(QStringList{"render-train"} + c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (!c.err.isEmpty()) {
      EXPECT_EQ(run.err.toStdString(), c.err.toStdString());
    }
    EXPECT_FALSE(QFile::exists(Path("t.png")));
    EXPECT_FALSE(QFile::exists(Path("t.nope")));
  }
}

TEST_F(TrainToolTest, ThumbnailIsTheDocumentsPictureInATransparentSquare) {
  // Each size writes over the same thumb.png, so the size check also shows that the file was
  // replaced.
  for (const int size : {32, 128, 256, 500}) {
    SCOPED_TRACE(size);
    const ToolRun run =
        Run({"thumbnail", "example.kwy", "thumb.png", "--size", QString::number(size)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage thumbnail(Path("thumb.png"));
    ASSERT_EQ(thumbnail.size(), QSize(size, size));
    EXPECT_TRUE(thumbnail.hasAlphaChannel());
    EXPECT_EQ(qAlpha(thumbnail.pixel(0, 0)), 0);
    EXPECT_EQ(test::ReadWholeFile(Path("thumb.png")), PngBytes(DocumentThumbnail(doc, size)));
  }
  // Without --size the square is 128 pixels wide, and a dash sends it to standard output.
  const ToolRun fallback = Run({"thumbnail", "example.kwy", "-"});
  EXPECT_EQ(fallback.exitCode, 0);
  EXPECT_EQ(QImage::fromData(fallback.outBytes).size(), QSize(128, 128));
  // Both are errors of the command line, a size that is too small and a missing output name, hence
  // 2. The document that does not exist, further down, gives 1.
  for (const QStringList &args : {QStringList{"thumbnail", "example.kwy", "t.png", "--size", "4"},
                                  QStringList{"thumbnail", "example.kwy"}}) {
    EXPECT_EQ(Run(args).exitCode, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(Path("t.png")));
  }
  const ToolRun missing = Run({"thumbnail", "missing.kwy", "t.png"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_FALSE(QFile::exists(Path("t.png")));
}

// A file manager makes thumbnails of whatever it lists, also while the editor
// is saving there: the journal of a save in progress is left to the editor.
TEST_F(TrainToolTest, ThumbnailLeavesTheJournalOfASaveInProgressAlone) {
  const QByteArray zoom = test::ReadWholeFile(Path("example-00-01.fz2"));
  ASSERT_TRUE(fixture::WriteFile(Path("~example-00-01.fz2.tmp"), zoom));
  // The journal describes a save that has still to rename its temporary zoom file to the final
  // name. Carrying out that step would take the temporary name out of the folder, which the
  // comparison of the lists would show even though both files hold the same bytes.
  const QByteArray journal = JournalBytes({"example.kwy",
                                           {{JournalAction::Rename, JournalTarget::AtName,
                                             "~example-00-01.fz2.tmp", "example-00-01.fz2"}}});
  ASSERT_TRUE(fixture::WriteFile(Path("~example.journal"), journal));
  const QStringList before = QDir(dir.path()).entryList(QDir::Files);

  const ToolRun run = Run({"thumbnail", "example.kwy", "thumb.png"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QStringList after = QDir(dir.path()).entryList(QDir::Files);
  // The thumbnail is the one file that may be new; everything else must match the list taken
  // before the run.
  after.removeOne("thumb.png");
  EXPECT_EQ(after, before);
  EXPECT_EQ(test::ReadWholeFile(Path("~example.journal")), journal);
}
