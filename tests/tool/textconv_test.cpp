// info --textconv as git's textconv driver: the same text for the same
// document bytes wherever they lie, and a changed view changes its line.
#include "core/codec/view_scan.h"
#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

QString Example(const QString &name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/") + name;
}

class TextconvTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString Path(const QString &name) const { return dir.filePath(name); }
  // The tool runs inside the temporary folder, so a relative path such as "alone/x.kwy" is found
  // there.
  ToolRun Textconv(const QString &path) const {
    return KwyTool({"info", "--textconv", path}, {.workingDirectory = dir.path()});
  }
  // The example with one pixel of the coach's left side changed, as NAME.
  void WriteChanged(const QString &name) const {
    // The example is loaded from the source tree, but the changed bytes go only to the temporary
    // folder, without a zoom file beside them. FileName keeps the source path, so saving this
    // document in the usual way would aim at the example itself.
    TDocument doc;
    doc.FileName = Example("example.kwy");
    ASSERT_TRUE(LoadDocument(doc).ok);
    TVehicle &coach = *doc.Fleets[0]->Vehicles[1];
    // The row is counted from the top that ViewScan finds, not from the top of the buffer. The new
    // value has to differ from the example's pixel there, or the tests would see no change at all.
    coach.ViewBuffer(1, LayerNormal).At(2, ViewScan(coach, 1, LayerNormal).Top() + 3) = 0x00ABCDEF;
    ASSERT_TRUE(fixture::WriteFile(Path(name), DocumentBytes(doc)));
  }

  QTemporaryDir dir;
};

} // namespace

TEST_F(TextconvTest, TheTextDependsOnTheDocumentsBytesAlone) {
  // One copy alone, one with its zoom file and a journal of a save cut short
  // beside it, which a textconv must neither act on nor be changed by.
  ASSERT_TRUE(QDir(dir.path()).mkdir("alone"));
  ASSERT_TRUE(QFile::copy(Example("example.kwy"), Path("alone/x.kwy")));
  for (const char *name : {"example.kwy", "example-00-01.fz2"})
    ASSERT_TRUE(QFile::copy(Example(name), Path(name)));
  ASSERT_TRUE(fixture::WriteFile(Path("~example.journal"), "not a journal"));
  // The list holds names only, and not the folder "alone". It shows files that appear or vanish,
  // while the journal's content needs the check of its own below.
  const QStringList before = QDir(dir.path()).entryList(QDir::Files);

  const ToolRun alone = Textconv("alone/x.kwy");
  ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
  const ToolRun beside = Textconv("example.kwy");
  ASSERT_EQ(beside.exitCode, 0) << beside.err.toStdString();
  EXPECT_EQ(beside.out, alone.out);
  EXPECT_EQ(beside.err, "");
  // A path in the text would make the two copies differ, and would show up in every diff, as git
  // may hand over a version as a temporary file.
  EXPECT_FALSE(alone.out.contains("x.kwy")) << "no path";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
  EXPECT_EQ(kwy::test::ReadWholeFile(Path("~example.journal")), "not a journal");
  // A dash reads the document from standard input, where the tool has neither a name nor a folder
  // to go by; the text must still be the same.
  EXPECT_EQ(
      KwyTool({"info", "--textconv", "-"}, {.input = kwy::test::ReadWholeFile(Path("example.kwy"))})
          .out,
      alone.out);
}

TEST_F(TextconvTest, AChangedPixelChangesTheLineOfItsViewAlone) {
  ASSERT_TRUE(QFile::copy(Example("example.kwy"), Path("before.kwy")));
  WriteChanged("after.kwy");
  const QStringList before = Textconv("before.kwy").out.split('\n');
  const QStringList after = Textconv("after.kwy").out.split('\n');
  // The loop below uses one index for both lists, so a difference in length has to end the test
  // first.
  ASSERT_EQ(before.size(), after.size());
  QStringList changed;
  for (qsizetype i = 0; i < before.size(); ++i)
    if (before[i] != after[i])
      changed << before[i].section(':', 0, 0);
  // Only the part before the first colon is kept, which names the view and leaves out the value
  // that changed.
  EXPECT_EQ(changed, QStringList{"      view 1"});
}

// The two lines README gives, in a repository of git's: git diff shows the
// changed view.
TEST_F(TextconvTest, GitDiffShowsTheChangedViewThroughTheDriver) {
  const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
  if (git.isEmpty())
    GTEST_SKIP() << "no git";
  // git appends the name of the file to this command, so the option has to come last.
  const QString driver = qEnvironmentVariable("KWY_BIN_DIR") + "/kwytool info --textconv";
  // The settings are passed with -c on each call, so the test needs no identity or driver in the
  // user's own git configuration. A plain git diff exits with 0 even when it finds changes, so 0
  // is right for every call.
  const auto run = [&](const QStringList &args) {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(git, QStringList{"-c", "user.name=t", "-c", "user.email=t@example.org", "-c",
                                   "diff.kwy.textconv=" + driver} +
                           args);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  };
  run({"init", "-q"});
  // This ties the file name pattern to the driver called kwy, whose command comes from
  // diff.kwy.textconv. Without it git would not run the tool on the document.
  ASSERT_TRUE(fixture::WriteFile(Path(".gitattributes"), "*.kwy diff=kwy\n"));
  ASSERT_TRUE(QFile::copy(Example("example.kwy"), Path("set1.kwy")));
  run({"add", "."});
  run({"commit", "-q", "-m", "first"});
  ASSERT_TRUE(QFile::remove(Path("set1.kwy")));
  WriteChanged("set1.kwy");
  const QString diff = run({"diff"});
  QStringList changes;
  for (const QString &line : diff.split('\n'))
    if ((line.startsWith('-') || line.startsWith('+')) && !line.startsWith("---") &&
        !line.startsWith("+++"))
      changes << line.left(13);
  // 13 characters are the sign, six spaces and "view 1" (1 + 6 + 6), which cuts off the value
  // after the name. The file header lines, starting with --- and +++, were skipped above.
  EXPECT_EQ(changes, (QStringList{"-      view 1", "+      view 1"})) << diff.toStdString();
}
