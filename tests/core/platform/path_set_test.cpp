/*
 * Checks that a PathSet holds one path per file, in the order added, and that lookup and removal
 * accept other spellings of a stored path. One set is carried through the whole test, so each step
 * relies on what the earlier ones left in it.
 */
#include "core/platform/path_compare.h"
#include "core/platform/path_set.h"

#include <gtest/gtest.h>

using namespace kwy;

TEST(PathSet, OnePathPerFileInTheOrderAdded) {
  PathSet set;
  EXPECT_TRUE(set.insert(QStringLiteral("/data/set1-00-01.fz2")));
  set << QStringLiteral("/data/set1-00-00.fz2");
  // The same files by other spellings.
  EXPECT_FALSE(set.insert(QStringLiteral("/data/./set1-00-01.fz2")));
  EXPECT_FALSE(set.insert(QStringLiteral("/data/x/../set1-00-00.fz2")));
  // The spelling added first is the one kept; the refused inserts neither replace nor reorder
  // anything.
  EXPECT_EQ(set, (QStringList{"/data/set1-00-01.fz2", "/data/set1-00-00.fz2"}));
  EXPECT_TRUE(set.contains(QStringLiteral("/data//set1-00-00.fz2")));
  EXPECT_FALSE(set.contains(QStringLiteral("/data/set1-00-02.fz2")));

  const QString other = QStringLiteral("/data/SET1-00-01.fz2");
  EXPECT_EQ(set.contains(other), FileNameCase() == Qt::CaseInsensitive);
  // Equal keys have to go with membership, so both expectations follow the same platform rule.
  EXPECT_EQ(PathKey(other) == PathKey(QStringLiteral("/data/set1-00-01.fz2")),
            FileNameCase() == Qt::CaseInsensitive);

  set.remove(QStringLiteral("/data/x/../set1-00-01.fz2"));
  EXPECT_EQ(set, QStringList{"/data/set1-00-00.fz2"});
  EXPECT_EQ(set.size(), 1);
  set.remove(QStringLiteral("/data/set1-00-09.fz2")); // not there: nothing happens
  EXPECT_EQ(set.size(), 1);
  set.clear();
  EXPECT_TRUE(set.isEmpty());
  EXPECT_FALSE(set.contains(QStringLiteral("/data/set1-00-00.fz2")));
}
