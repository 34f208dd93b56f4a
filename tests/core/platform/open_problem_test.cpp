/*
 * Checks that ReadOpenProblem tells from what stands at a path why it cannot be opened, using real
 * files in a temporary folder. The permission test locks its folder and unlocks it again before it
 * skips or ends, so that the folder can be cleaned up.
 */
#include "core/platform/open_problem.h"
#include "support/game_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;

TEST(OpenProblem, WhatStandsAtThePathTellsWhyAnOpenFailed) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("a.kwy"));
  ASSERT_TRUE(fixture::WriteFile(file, "x"));
  const struct {
    const char *what;
    QString path;
    FileProblem read;
  } cases[] = {
      {"nothing there", dir.filePath(QStringLiteral("b.kwy")), FileProblem::NoSuchFile},
      {"folder missing", dir.filePath(QStringLiteral("no/b.kwy")), FileProblem::NoSuchFile},
      {"a file for a folder", file + QStringLiteral("/b.kwy"), FileProblem::NoSuchFile},
      {"a folder", dir.path(), FileProblem::IsFolder},
  };
  // The third case treats a.kwy as if it were a folder, which counts as no such file.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadOpenProblem(c.path), c.read);
  }
}

#ifndef Q_OS_WIN
TEST(OpenProblem, AccessThatTheSystemRefuses) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("a.kwy"));
  ASSERT_TRUE(fixture::WriteFile(file, "x"));
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
  // The folder stays readable and searchable, so the file is still found and the refusal comes
  // from its own permissions.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // Permissions do not bind a process that may override them (root); the
  // tool tests run a child without that power.
  if (QFile(file).open(QIODevice::ReadOnly)) {
    // Has to come before the skip, which leaves the test at once.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    GTEST_SKIP() << "this process is not bound by file permissions";
  }
  EXPECT_EQ(ReadOpenProblem(file), FileProblem::PermissionDenied);
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner));
}
#endif
