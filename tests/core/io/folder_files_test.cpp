#include "core/io/folder_files.h"
#include "core/platform/path_compare.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace kwy;

TEST(FolderFiles, ListsTheRegularFilesOfTheFolderByTheFileSystemsNames) {
  QTemporaryDir dir;
  const auto path = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
  ASSERT_TRUE(fixture::WriteFile(path("set1-00-00.fz2"), "zoom"));
  ASSERT_TRUE(fixture::WriteFile(path(".hidden-00-00.fz2"), "zoom"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("set1-00-01.fz2")));
  ASSERT_TRUE(QFile::link(path("set1-00-00.fz2"), path("link-00-00.fz2")));
  ASSERT_TRUE(QFile::link(path("gone"), path("broken-00-00.fz2")));
#ifndef Q_OS_WIN
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo-00-00.fz2")).constData(), 0600), 0);
#endif

  const FolderFiles files(dir.path());
  EXPECT_TRUE(files.Contains(QStringLiteral("set1-00-00.fz2")));
  EXPECT_TRUE(files.Contains(QStringLiteral(".hidden-00-00.fz2")));
  EXPECT_TRUE(files.Contains(QStringLiteral("link-00-00.fz2")));
  EXPECT_FALSE(files.Contains(QStringLiteral("set1-00-01.fz2"))); // a folder
#ifndef Q_OS_WIN
  // A link there is a shortcut: a regular file of its own.
  EXPECT_FALSE(files.Contains(QStringLiteral("broken-00-00.fz2")));
#endif
  EXPECT_FALSE(files.Contains(QStringLiteral("fifo-00-00.fz2")));
  EXPECT_FALSE(files.Contains(QStringLiteral("set1-00-02.fz2")));
  EXPECT_EQ(files.Contains(QStringLiteral("SET1-00-00.FZ2")),
            FileNameCase() == Qt::CaseInsensitive);

  // Listed once: a file made later is not seen.
  ASSERT_TRUE(fixture::WriteFile(path("set1-00-03.fz2"), "zoom"));
  EXPECT_FALSE(files.Contains(QStringLiteral("set1-00-03.fz2")));
  EXPECT_FALSE(FolderFiles(path("missing")).Contains(QStringLiteral("set1-00-00.fz2")));
}

TEST(FolderFiles, SpellingsAreTheNamesThatDifferOnlyInLetterCase) {
  QTemporaryDir dir;
  const bool caseBlind = FileNameCase() == Qt::CaseInsensitive;
  const QStringList names = caseBlind ? QStringList{"Mixed-00-01.fz2"}
                                      : QStringList{"Mixed-00-01.fz2", "mixed-00-01.fz2"};
  for (const QString &name : names)
    ASSERT_TRUE(fixture::WriteFile(dir.filePath(name), "zoom"));
  // A folder; where names ignore letter case it cannot stand beside the
  // file of its name, and stands at the next name.
  ASSERT_TRUE(QDir(dir.path())
                  .mkdir(caseBlind ? QStringLiteral("MIXED-00-02.fz2")
                                   : QStringLiteral("MIXED-00-01.fz2")));

  const FolderFiles files(dir.path());
  QStringList spellings = files.Spellings(QStringLiteral("MIXED-00-01.FZ2"));
  spellings.sort();
  EXPECT_EQ(spellings, names);
  EXPECT_EQ(files.Spellings(QStringLiteral("mixed-00-02.fz2")), QStringList());
  // Where names tell letter case apart, only the exact one is contained.
  EXPECT_TRUE(files.Contains(QStringLiteral("Mixed-00-01.fz2")));
  EXPECT_EQ(files.Contains(QStringLiteral("MIXED-00-01.FZ2")), caseBlind);
}
