#include "core/platform/path_compare.h"

#include <gtest/gtest.h>

using namespace kwy;

TEST(SamePath, NormalisesAndFollowsTheFileSystemsLetterCase) {
  EXPECT_TRUE(SamePath(QStringLiteral("/a/b/../c.fz2"), QStringLiteral("/a/./c.fz2")));
  EXPECT_TRUE(SamePath(QStringLiteral("/a//c"), QStringLiteral("/a/c")));
  EXPECT_FALSE(SamePath(QStringLiteral("/a/c"), QStringLiteral("/a/d")));
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  EXPECT_TRUE(SamePath(QStringLiteral("C:\\Data\\Set1.fz2"), QStringLiteral("c:/data/set1.FZ2")));
  EXPECT_EQ(FileNameCase(), Qt::CaseInsensitive);
#else
  EXPECT_FALSE(SamePath(QStringLiteral("/data/Set1.fz2"), QStringLiteral("/data/set1.fz2")));
  EXPECT_EQ(FileNameCase(), Qt::CaseSensitive);
#endif
}
