/*
 * Checks two questions about a pair of paths. SamePath is tested on made-up paths, where only the
 * spelling can tell, while SameFile runs against real files and links that the fixture lays out in
 * a temporary folder. The expected answers for letter case come from the platform, either by a
 * compile-time branch or through FileNameCase().
 */
#include "core/platform/path_compare.h"
#include "support/game_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace kwy;

TEST(SamePath, NormalisesAndFollowsTheFileSystemsLetterCase) {
  EXPECT_TRUE(SamePath(QStringLiteral("/a/b/../c.fz2"), QStringLiteral("/a/./c.fz2")));
  EXPECT_TRUE(SamePath(QStringLiteral("/a//c"), QStringLiteral("/a/c")));
  EXPECT_FALSE(SamePath(QStringLiteral("/a/c"), QStringLiteral("/a/d")));
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  // Separator and letter case differ at once here, and the two must still be equal. The branch
  // covers macOS too, so backslashes have to count as separators there as well.
  EXPECT_TRUE(SamePath(QStringLiteral("C:\\Data\\Set1.fz2"), QStringLiteral("c:/data/set1.FZ2")));
  EXPECT_EQ(FileNameCase(), Qt::CaseInsensitive);
#else
  EXPECT_FALSE(SamePath(QStringLiteral("/data/Set1.fz2"), QStringLiteral("/data/set1.fz2")));
  EXPECT_EQ(FileNameCase(), Qt::CaseSensitive);
#endif
}

namespace {

// A folder with one document in it, "data/set1.kwy", and other names for it.
class SameFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // "data" is made on the way to "data/sub". The inner folder has to exist because one case
    // walks through it and back out with "..".
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("data/sub")));
    // Both files get the same content, so an answer based on content would take them for one file
    // and fail the "another file" case.
    ASSERT_TRUE(fixture::WriteFile(Path("data/set1.kwy"), "document"));
    ASSERT_TRUE(fixture::WriteFile(Path("data/other.kwy"), "document"));
  }
  QString Path(const QString &name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
};

} // namespace

TEST_F(SameFileTest, TellsFilesApartByWhatTheyAreNotHowTheyAreSpelled) {
  const QString original = Path("data/set1.kwy");
  // Every other name of the one file, and files that only look alike.
  struct Case {
    const char *name;
    QString path;
    bool same;
  };
  QList<Case> cases = {
      {"itself", original, true},
      {"with dot parts", Path("data/sub/.././set1.kwy"), true},
      {"another file", Path("data/other.kwy"), false},
      {"a file not there", Path("data/set2.kwy"), false},
  };
#ifndef Q_OS_WIN
  ASSERT_TRUE(QFile::link(original, Path("link.kwy")));
  ASSERT_TRUE(QFile::link(Path("data"), Path("folder-link")));
  cases.append({"through a link to the file", Path("link.kwy"), true});
  cases.append({"through a link to its folder", Path("folder-link/set1.kwy"), true});
  // QFile::link makes symbolic links, so the hard link needs the POSIX call, which takes encoded
  // bytes and returns 0 on success.
  ASSERT_EQ(::link(QFile::encodeName(original).constData(),
                   QFile::encodeName(Path("hard.kwy")).constData()),
            0);
  cases.append({"a hard link", Path("hard.kwy"), true});
#endif
  // Letters that differ only in case name the same file only where the file
  // system ignores case.
  cases.append(
      {"in other letter case", Path("data/SET1.kwy"), FileNameCase() == Qt::CaseInsensitive});
  for (const Case &c : cases) {
    // Asked in both directions, since the answer must not depend on which path comes first.
    EXPECT_EQ(SameFile(original, c.path), c.same) << c.name;
    EXPECT_EQ(SameFile(c.path, original), c.same) << c.name;
  }
  // Where neither is there, their spellings decide.
  EXPECT_TRUE(SameFile(Path("gone/a.kwy"), Path("gone/x/../a.kwy")));
  EXPECT_FALSE(SameFile(Path("gone/a.kwy"), Path("gone/b.kwy")));
}
