#include "core/files/document_file.h"
#include "core/save/document_lock.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

class DocumentLockTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    FillSampleDocument(doc);
    doc.FileName = dir.filePath("set1.kwy");
    ASSERT_TRUE(SaveDocument(doc).ok);
    before = Files();
    SetDocumentLockWaitForTests(std::chrono::milliseconds(50));
  }
  void TearDown() override { SetDocumentLockWaitForTests(std::chrono::milliseconds(0)); }

  std::map<QString, QByteArray> Files() const {
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
      files[name] = ReadWholeFile(dir.filePath(name));
    return files;
  }

  QTemporaryDir dir;
  TDocument doc;
  std::map<QString, QByteArray> before;
};

} // namespace

TEST(LockPath, BesideTheDocumentUnderItsNameBeforeTheLastDot) {
  EXPECT_EQ(LockPath(QStringLiteral("/data/set1.kwy")), QStringLiteral("/data/~set1.lock"));
  EXPECT_EQ(LockPath(QStringLiteral("/data/set1.abc")), LockPath(QStringLiteral("/data/set1.kwy")));
  EXPECT_EQ(LockPath(QStringLiteral("/a.b/set")), QStringLiteral("/a.b/~set.lock"));
}

// While another program holds the document's lock (here this one, through
// a lock of its own), a save and an open wait, then fail naming that
// program, and change nothing; once it lets go, both go ahead.
TEST_F(DocumentLockTest, ASecondWriterWaitsThenFailsNamingTheHolder) {
  auto held = std::make_unique<DocumentLock>(doc.FileName);
  ASSERT_TRUE(held->Take());
  before = Files();
  doc.InfoText = QStringLiteral("changed");
  doc.Modified = true;

  const FileOutcome saved = SaveDocument(doc);
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.failedPaths, QStringList{doc.FileName});
  EXPECT_EQ(saved.status.problem, FileProblem::Locked);
  EXPECT_EQ(saved.status.holder, QCoreApplication::applicationPid());
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(Files(), before);

  TDocument opened;
  opened.FileName = doc.FileName;
  const FileOutcome open = LoadDocument(opened);
  EXPECT_FALSE(open.ok);
  EXPECT_EQ(open.status.problem, FileProblem::Locked);
  EXPECT_TRUE(opened.Fleets.empty());

  held.reset();
  EXPECT_TRUE(SaveDocument(doc).ok);
  TDocument again;
  again.FileName = doc.FileName;
  ASSERT_TRUE(LoadDocument(again).ok);
  EXPECT_EQ(again.InfoText, QStringLiteral("changed"));
  EXPECT_FALSE(QFileInfo::exists(LockPath(doc.FileName)));
}

#ifndef Q_OS_WIN
// A program that ended while it held the lock (a crash, kill -9) leaves its
// lock file; the next save takes it over instead of waiting for no one.
TEST_F(DocumentLockTest, ALockLeftByAProgramThatEndedIsTakenOver) {
  const pid_t child = ::fork();
  if (child == 0) {
    DocumentLock lock(doc.FileName);
    ::_exit(lock.Take() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFileInfo::exists(LockPath(doc.FileName)));

  doc.InfoText = QStringLiteral("after the crash");
  EXPECT_TRUE(SaveDocument(doc).ok);
  EXPECT_FALSE(QFileInfo::exists(LockPath(doc.FileName)));
}

// What someone put under the lock's name and no program can hold (a pipe,
// on which the lock's reader would wait for ever; a link; another user's
// file that names no process) makes no lock: the open and the save go
// ahead and leave it where it is.
TEST_F(DocumentLockTest, WhatIsPlantedUnderTheLocksNameStopsNothing) {
  const QString lock = LockPath(doc.FileName);
  const struct {
    const char *what;
    std::function<bool()> plant;
  } cases[] = {
      {"a pipe", [&] { return ::mkfifo(QFile::encodeName(lock).constData(), 0644) == 0; }},
      {"a link", [&] { return QFile::link(doc.FileName, lock); }},
      {"another user's old file",
       [&] {
         if (::geteuid() != 0)
           return false;
         QFile file(lock);
         return file.open(QIODevice::WriteOnly) && file.write("junk") == 4 && file.flush() &&
                file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime) &&
                ::chown(QFile::encodeName(lock).constData(), 4321, 4321) == 0;
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(lock);
    if (!c.plant())
      continue; // not as this user
    const Watchdog watchdog("a save with something planted under the lock's name");
    TDocument opened;
    opened.FileName = doc.FileName;
    EXPECT_TRUE(LoadDocument(opened).ok);
    doc.InfoText += u'+';
    EXPECT_TRUE(SaveDocument(doc).ok);
    EXPECT_TRUE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink());
  }
  QFile::remove(lock);
}

// Where no lock file can be made (a folder this user may only read), an
// open reads the document all the same.
TEST_F(DocumentLockTest, AnOpenInAFolderThatTakesNoFilesNeedsNoLock) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "the superuser may write to any folder";
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
  TDocument opened;
  opened.FileName = doc.FileName;
  EXPECT_TRUE(LoadDocument(opened).ok);
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif

// A lock file that names no process, as a program ended between making it
// and writing it leaves one: once it is older than a lock takes to write,
// the save takes it over instead of failing for good; a fresh one is taken
// for a lock being made.
TEST_F(DocumentLockTest, AnEmptyLockFileBlocksOnlyWhileItMayBeBeingWritten) {
  const QString lock = LockPath(doc.FileName);
  ASSERT_TRUE(fixture::WriteFile(lock, QByteArray()));
  doc.InfoText = QStringLiteral("changed");
  const FileOutcome blocked = SaveDocument(doc);
  EXPECT_FALSE(blocked.ok);
  EXPECT_EQ(blocked.status.problem, FileProblem::Locked);
  EXPECT_EQ(blocked.status.holder, 0);

  QFile file(lock);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                               QFileDevice::FileModificationTime));
  file.close();
  EXPECT_TRUE(SaveDocument(doc).ok);
  EXPECT_FALSE(QFileInfo::exists(lock));
}
