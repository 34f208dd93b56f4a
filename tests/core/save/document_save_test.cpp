/*
 * Checks what a save leaves on disk and in the document, both when it succeeds and when it is made
 * to fail. The fixture tests work in a temporary folder: they set FileName, which both save and
 * load take their path from, then compare the outcome, the document's state and the folder's
 * files. Failures are forced from outside, by a file size limit, a folder standing at the target
 * name, or a hook called at the save's steps. A failed save must report the path at fault and
 * leave Modified set.
 */
#include "core/files/document_file.h"
#include "core/platform/save_steps.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/temporary_names.h"
#include "support/file_size_limit.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::test;

namespace {

class DocumentSaveTest : public ::testing::Test {
protected:
  QString Path(const QString &name) const { return dir.filePath(name); }
  // Removed with its contents when the fixture is destroyed; GoogleTest builds a new fixture for
  // each test, so names such as a.kwy can be reused between tests.
  QTemporaryDir dir;
};

} // namespace

TEST_F(DocumentSaveTest, SaveAndLoad) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path(QStringLiteral("set1.kwy"));
  doc.Modified = true;
  const FileOutcome saved = SaveDocument(doc);
  EXPECT_TRUE(saved.ok);
  EXPECT_TRUE(saved.failedPaths.isEmpty());
  EXPECT_FALSE(doc.Modified);
  EXPECT_TRUE(doc.Named);
  EXPECT_EQ(ReadWholeFile(doc.FileName), DocumentBytes(doc));
  // The exact list also shows that no temporary file or journal stayed behind. It relies on
  // entryList's default sorting by name, where "-" comes before ".".
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{"set1-00-00.fz2", "set1-00-00.fz4", "set1-01-01.fz2", "set1.kwy"}));

  TDocument back;
  back.FileName = doc.FileName;
  EXPECT_TRUE(LoadDocument(back).ok);
  EXPECT_FALSE(back.Modified);
  EXPECT_TRUE(back.Named);
  ExpectSameDocument(doc, back);
}

TEST(TemporaryPath, TildeBeforeTheNameAndTmpForTheExtension) {
  EXPECT_EQ(TemporaryPath(QStringLiteral("D:/data/set1.kwy")), QStringLiteral("D:/data/~set1.tmp"));
  EXPECT_EQ(TemporaryPath(QStringLiteral("D:\\data\\set1.kwy")),
            QStringLiteral("D:\\data\\~set1.tmp"));
  // The dot belongs to the folder, so it must not be taken for the start of an extension: only the
  // part after the last separator is searched.
  EXPECT_EQ(TemporaryPath(QStringLiteral("/a.b/c")), QStringLiteral("/a.b/~c.tmp"));
  EXPECT_EQ(TemporaryPath(QStringLiteral("Untitled1")), QStringLiteral("~Untitled1.tmp"));
}

TEST_F(DocumentSaveTest, SuccessfulSaveLeavesNoTemporaryFileAndReplacesTheOldOne) {
  TDocument doc;
  doc.FileName = Path(QStringLiteral("a.kwy"));
  ASSERT_TRUE(fixture::WriteFile(doc.FileName, "old"));
  doc.InfoText = QStringLiteral("new");
  ASSERT_TRUE(SaveDocument(doc).ok);
  // The document has no fleets, so there are no zoom files and a.kwy must stand alone.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.kwy"});
  EXPECT_TRUE(ReadWholeFile(doc.FileName).startsWith("new\x1A"));
}

TEST_F(DocumentSaveTest, FailedTemporaryFileChangesNothing) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path(QStringLiteral("a.kwy"));
  doc.Modified = true;
  ASSERT_TRUE(fixture::WriteFile(doc.FileName, "old"));
  // The disk is full: the temporary file, the first thing a save writes,
  // cannot be written.
  FileOutcome outcome;
  {
    // Set only after "old" was written, since nothing can be written under a limit of 0 bytes. The
    // block confines the limit to the save, and the outcome is declared outside it to be checked
    // afterwards.
    const FileSizeLimit full(0);
    if (!full.Supported())
      GTEST_SKIP() << "no file size limit on this system";
    outcome = SaveDocument(doc);
  }
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.failedPaths, QStringList{Path(QStringLiteral("~a.tmp"))});
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(ReadWholeFile(doc.FileName), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.kwy"}); // no zoom files
}

namespace {

// For the test below: the hook plants this folder at the save's first step.
QString FolderPlantedAtFirstStep;
// At namespace scope because the hook's lambda captures nothing.
int StepsPassed = 0;

} // namespace

TEST_F(DocumentSaveTest, FailedReplacementKeepsTheOldDocumentAndTheNewContent) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path(QStringLiteral("a.kwy"));
  doc.Modified = true;
  // Once the temporary file is written, a folder with a file in it comes to
  // stand under the document's name: the replacement fails and the folder is
  // what was there before.
  FolderPlantedAtFirstStep = Path(QStringLiteral("a.kwy/inside"));
  // Reset so that a repeated run in the same process plants the folder again.
  StepsPassed = 0;
  SetSaveStepHook([] {
    // The post-increment lets only the first call see 0; later steps just count. Making
    // a.kwy/inside makes a.kwy itself a folder, which a file cannot replace.
    if (StepsPassed++ == 0)
      QDir().mkpath(FolderPlantedAtFirstStep);
  });
  const FileOutcome outcome = SaveDocument(doc);
  // Cleared at once, or later saves in this process would go on calling the lambda.
  SetSaveStepHook(nullptr);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.failedPaths, QStringList{doc.FileName});
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("a.kwy/inside"))).isDir());
  // The temporary file is kept on this failure, as it holds the only copy of the new content on
  // disk.
  EXPECT_EQ(ReadWholeFile(Path(QStringLiteral("~a.tmp"))), DocumentBytes(doc));
}

// Unlike the test above, the folder is there before the save begins, so the save must notice it
// before writing even the temporary file. That is why no file at all may be found at the end.
TEST_F(DocumentSaveTest, FolderAtTheDocumentsNameIsRefusedWithNothingWritten) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path(QStringLiteral("a.kwy"));
  doc.Modified = true;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a.kwy/inside")));
  const FileOutcome outcome = SaveDocument(doc);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.failedPaths, QStringList{doc.FileName});
  EXPECT_EQ(outcome.status.problem, FileProblem::IsFolder);
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("a.kwy/inside"))).isDir());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DocumentSaveTest, SaveAsWritesEveryZoomFileUnderTheNewNameAndKeepsTheOldOnes) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path(QStringLiteral("old.kwy"));
  ASSERT_TRUE(SaveDocument(doc).ok);
  ASSERT_TRUE(SaveDocumentAs(doc, Path(QStringLiteral("new.kwy"))).ok);
  EXPECT_EQ(QDir(dir.path()).entryList({"new*"}, QDir::Files),
            (QStringList{"new-00-00.fz2", "new-00-00.fz4", "new-01-01.fz2", "new.kwy"}));
  EXPECT_EQ(QDir(dir.path()).entryList({"old*"}, QDir::Files).size(), 4);
  // Two zoom 2 files per name, 00-00 and 01-01: a list that kept the old name's entries beside the
  // new ones would hold four.
  EXPECT_EQ(doc.ZoomFileLists[LayerZoom2].size(), 2);
}

TEST_F(DocumentSaveTest, FailedSaveAsKeepsTheOldNameAndNamesTheChosenFile) {
  // Where the document file cannot be written: a folder that is not there
  // (the temporary file fails), and a folder standing under the chosen name
  // (the replacement fails).
  struct Case {
    const char *what;
    QString target;
    // The problem expected in the outcome's status, which tells the two failures apart although
    // both report the same kind of path.
    FileProblem why;
  };
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("taken.kwy/inside")));
  const Case cases[] = {
      {"missing folder", Path(QStringLiteral("nowhere/new.kwy")), FileProblem::NoSuchFile},
      {"folder under the name", Path(QStringLiteral("taken.kwy")), FileProblem::IsFolder},
  };
  for (const Case &c : cases) {
    TDocument doc;
    FillSampleDocument(doc);
    doc.FileName = Path(QStringLiteral("old.kwy"));
    ASSERT_TRUE(SaveDocument(doc).ok);
    // A copy taken before the failing call, to compare the lists with afterwards. The check below
    // keeps the zoom 2 comparison from passing on two empty lists.
    const auto zoomFiles = doc.ZoomFileLists;
    ASSERT_FALSE(zoomFiles[LayerZoom2].IsEmpty());
    // The save just made cleared the flag, so it is set again to show that the failure leaves it
    // alone.
    doc.Modified = true;

    const FileOutcome outcome = SaveDocumentAs(doc, c.target);
    EXPECT_FALSE(outcome.ok) << c.what;
    // The path the caller chose, even where it was the temporary file that failed; a plain save
    // reports ~a.tmp in that case.
    EXPECT_EQ(outcome.failedPaths, QStringList{c.target}) << c.what;
    EXPECT_EQ(outcome.status.problem, c.why) << c.what;
    EXPECT_EQ(doc.FileName, Path(QStringLiteral("old.kwy"))) << c.what;
    EXPECT_TRUE(doc.Named) << c.what;
    EXPECT_TRUE(doc.Modified) << c.what;
    for (int layer : {LayerZoom2, LayerZoom4})
      EXPECT_EQ(doc.ZoomFileLists[layer], zoomFiles[layer].Paths()) << c.what;
  }

  // A document never named stays unnamed.
  TDocument untitled;
  FillSampleDocument(untitled);
  // Neither loaded nor saved, so Named is still false; a failed Save As must not set it.
  untitled.FileName = QStringLiteral("Untitled01.kwy");
  EXPECT_FALSE(SaveDocumentAs(untitled, Path(QStringLiteral("nowhere/new.kwy"))).ok);
  EXPECT_EQ(untitled.FileName, QStringLiteral("Untitled01.kwy"));
  EXPECT_FALSE(untitled.Named);
}
