/*
 * Pins down a path collection that keeps the order of insertion and takes different spellings of
 * one file as one entry, alike when adding, looking up and removing.
 */
#include "core/platform/path_compare.h"
#include "core/platform/path_set.h"

#include <gtest/gtest.h>

using namespace kwy;

TEST(PathSet, OnePathPerFileInTheOrderAdded) {
  PathSet set;
  EXPECT_TRUE(set.Insert(QStringLiteral("/data/set1-00-01.fz2")));
  set << QStringLiteral("/data/set1-00-00.fz2");
  // The same files by other spellings.
  EXPECT_FALSE(set.Insert(QStringLiteral("/data/./set1-00-01.fz2")));
  EXPECT_FALSE(set.Insert(QStringLiteral("/data/x/../set1-00-00.fz2")));
  EXPECT_EQ(set, (QStringList{"/data/set1-00-01.fz2", "/data/set1-00-00.fz2"}));
  EXPECT_TRUE(set.Contains(QStringLiteral("/data//set1-00-00.fz2")));
  EXPECT_FALSE(set.Contains(QStringLiteral("/data/set1-00-02.fz2")));

  // Whether a name that differs only in case is the same file depends on the platform, so the set
  // and PathKey are both held against FileNameCase() instead of a fixed answer.
  const QString other = QStringLiteral("/data/SET1-00-01.fz2");
  EXPECT_EQ(set.Contains(other), FileNameCase() == Qt::CaseInsensitive);
  EXPECT_EQ(PathKey(other) == PathKey(QStringLiteral("/data/set1-00-01.fz2")),
            FileNameCase() == Qt::CaseInsensitive);

  set.Remove(QStringLiteral("/data/x/../set1-00-01.fz2"));
  EXPECT_EQ(set, QStringList{"/data/set1-00-00.fz2"});
  EXPECT_EQ(set.size(), 1);
  set.Remove(QStringLiteral("/data/set1-00-09.fz2")); // not there: nothing happens
  EXPECT_EQ(set.size(), 1);
  set.Clear();
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_FALSE(set.Contains(QStringLiteral("/data/set1-00-00.fz2")));
}
