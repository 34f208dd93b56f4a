// The keeper writes a document's copy once the changes pause, removes it
// when it has no more use, and keeps it when the program ends otherwise.
#include "core/files/document_file.h"
#include "core/recovery/recovery_copy.h"
#include "core/recovery/recovery_keeper.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace kwy;
using namespace kwy::test;
using namespace std::chrono_literals;

namespace {

// Runs the event loop a pass at a time until `done` holds; false when
// `milliseconds` pass first. A tick wakes the loop when nothing else does.
bool WaitUntil(const std::function<bool()> &done, int milliseconds = 10000) {
  const QDeadlineTimer deadline(milliseconds);
  QTimer tick;
  tick.start(10);
  while (!done()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

class RecoveryKeeperTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = dir.filePath("recovery");
    doc.FileName = dir.filePath("set1.kwy");
    doc.Named = true;
    FillSampleDocument(doc);
    doc.Modified = true;
    MakeKeeper();
  }

  void MakeKeeper() {
    keeper = std::make_unique<RecoveryKeeper>(root);
    keeper->SetTiming(RecoveryTiming{20ms, 300s, 8ms});
    QObject::connect(keeper.get(), &RecoveryKeeper::CopyWritten, [this] { ++written; });
    QObject::connect(keeper.get(), &RecoveryKeeper::CopyFailed,
                     [this](int, const QString &, FileProblem problem) { failures << problem; });
    id = keeper->Watch({[this]() -> const TDocument & { return doc; }, [this] { return info; }});
  }

  // The document folders of every run.
  QStringList CopyFolders() const {
    QStringList folders;
    for (const QString &run : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      for (const QString &copy :
           QDir(QDir(root).filePath(run)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << QDir(root).filePath(run + "/" + copy);
    return folders;
  }

  bool WaitForCopy(int count = 1) {
    return WaitUntil([&] { return written >= count && !keeper->Busy(); });
  }
  bool WaitForJobs() {
    return WaitUntil([&] { return !keeper->Busy(); });
  }

  QTemporaryDir dir;
  QString root;
  TDocument doc;
  QString info = "as the window shows it";
  std::unique_ptr<RecoveryKeeper> keeper;
  int id = 0;
  int written = 0;
  QList<FileProblem> failures;
};

} // namespace

TEST_F(RecoveryKeeperTest, CopyAfterThePauseHoldsTheDocumentAsShown) {
  keeper->Changed(id);
  // Nothing is written while the change is fresh.
  EXPECT_TRUE(CopyFolders().isEmpty());
  ASSERT_TRUE(WaitForCopy());
  ASSERT_EQ(CopyFolders().size(), 1);
  const CopyRead read = ReadRecoveryCopy(CopyFolders()[0]);
  ASSERT_TRUE(read.document) << int(read.refusal.problem);
  EXPECT_EQ(read.document->InfoText, info);
  doc.InfoText = info;
  EXPECT_EQ(DocumentBytes(*read.document), DocumentBytes(doc));
  EXPECT_EQ(read.document->FileName, doc.FileName);
  EXPECT_TRUE(failures.isEmpty());
}

TEST_F(RecoveryKeeperTest, ChangeWhileCopyingStartsTheCopyOver) {
  // One vehicle a step: the copy takes hundreds of steps.
  for (int k = 0; k < 200; ++k)
    doc.Fleets[1]->Vehicles.push_back(std::make_unique<TVehicle>());
  keeper->SetTiming(RecoveryTiming{0ms, 300s, 0ms});
  QString firstCopy;
  QObject::connect(keeper.get(), &RecoveryKeeper::CopyWritten, [&] {
    if (firstCopy.isEmpty())
      if (const CopyRead read = ReadRecoveryCopy(CopyFolders().value(0)); read.document)
        firstCopy = read.document->Fleets[0]->Name;
  });
  keeper->Changed(id);
  ASSERT_TRUE(WaitUntil([&] { return keeper->Copying(id); }));
  // The copy has begun with the fleets as they were.
  doc.Fleets[1]->Vehicles.clear();
  doc.Fleets[0]->Name = "changed while copying";
  keeper->Changed(id);
  ASSERT_TRUE(WaitForCopy());
  EXPECT_EQ(firstCopy, "changed while copying");
}

TEST_F(RecoveryKeeperTest, ChangesWithoutAPauseGetACopyAfterTheLongestWait) {
  // A step for each vehicle would never end between the changes; the copy
  // that is overdue is taken in one go.
  keeper->SetTiming(RecoveryTiming{1h, 50ms, 0ms});
  const QDeadlineTimer deadline(10000);
  QTimer tick;
  tick.start(2);
  while (written == 0 && !deadline.hasExpired()) {
    keeper->Changed(id);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  EXPECT_EQ(written, 1);
}

TEST_F(RecoveryKeeperTest, SaveCloseAndSwitchingOffRemoveTheCopy) {
  const struct {
    const char *what;
    std::function<void()> end;
  } cases[] = {
      {"saved", [&] { keeper->Stored(id); }},
      {"closed", [&] { keeper->Closed(id); }},
      {"switched off", [&] { keeper->SetTiming(std::nullopt); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    MakeKeeper();
    written = 0;
    keeper->Changed(id);
    ASSERT_TRUE(WaitForCopy());
    ASSERT_EQ(CopyFolders().size(), 1);
    c.end();
    ASSERT_TRUE(WaitForJobs());
    EXPECT_TRUE(CopyFolders().isEmpty());
  }
  // Off, a change writes nothing.
  keeper->Changed(id);
  WaitUntil([] { return false; }, 100);
  EXPECT_TRUE(WaitForJobs());
  EXPECT_TRUE(CopyFolders().isEmpty());
}

TEST_F(RecoveryKeeperTest, CopyStaysWhenTheProgramEndsWithoutClosingTheWindow) {
  keeper->Changed(id);
  ASSERT_TRUE(WaitForCopy());
  keeper.reset();
  RecoveryStore next(root);
  const std::vector<LeftCopy> left = next.TakeLeftCopies();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].manifest.fileName, doc.FileName);
}

TEST_F(RecoveryKeeperTest, CleanEndLeavesNothing) {
  keeper->Changed(id);
  ASSERT_TRUE(WaitForCopy());
  keeper->Closed(id);
  keeper.reset();
  EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).empty());
}

TEST_F(RecoveryKeeperTest, FailedCopyIsReportedAndTriedAgainAfterAPause) {
  // A file where the recovery folder should be.
  QFile blocker(root);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  keeper->Changed(id);
  ASSERT_TRUE(WaitUntil([&] { return !failures.isEmpty(); }));
  EXPECT_EQ(written, 0);
  ASSERT_TRUE(QFile::remove(root));
  ASSERT_TRUE(WaitForCopy());
  EXPECT_EQ(CopyFolders().size(), 1);
}

TEST_F(RecoveryKeeperTest, AdoptedCopyIsReplacedByTheNextAndStaysTheDocuments) {
  // A copy an ended run left, restored into this run.
  const QString left = dir.filePath("left/1");
  ASSERT_EQ(WriteRecoveryCopy(left, doc, {7, 1000, DiskFacts{true, 5, 6}}).problem,
            FileProblem::None);
  const QString adopted = keeper->Store().Adopt(left);
  ASSERT_FALSE(adopted.isEmpty());
  keeper->Adopt(id, adopted, ReadRecoveryManifest(adopted).manifest);
  doc.Fleets[0]->Name = "after the restore";
  keeper->Changed(id);
  ASSERT_TRUE(WaitForCopy());
  EXPECT_EQ(CopyFolders(), QStringList{adopted});
  const CopyRead read = ReadRecoveryCopy(adopted);
  ASSERT_TRUE(read.document);
  EXPECT_EQ(read.document->Fleets[0]->Name, "after the restore");
  EXPECT_EQ(read.manifest.generation, 8u);
  // What the first copy knew of the file on the disk is still what counts.
  EXPECT_EQ(read.manifest.disk, (DiskFacts{true, 5, 6}));
  keeper->Closed(id);
  ASSERT_TRUE(WaitForJobs());
  EXPECT_TRUE(CopyFolders().isEmpty());
}
