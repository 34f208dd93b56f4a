/*
 * Runs `kwytool check-lng` as a child process and compares its exit code and standard output with
 * exact expectations. The shipped language files must pass in silence. The failing and noted cases
 * use copies of kwy31b0.lng, edited in memory and written to a temporary folder, so the source
 * tree stays untouched.
 */
#include "support/tool_run.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Resource(const char *name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/resources/") + name;
}

QByteArray ReadAll(const QString &path) {
  QFile file(path);
  // ASSERT_TRUE cannot be used in a function that returns a value; a failed open is recorded, and
  // the empty result then stops the callers at their `contains` checks.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

} // namespace

TEST(CheckLng, ShippedFilesPass) {
  for (const char *name : {"kwy31b0.lng", "kwy31b0_de.lng"}) {
    const ToolRun run = KwyTool({"check-lng", Resource(name)});
    EXPECT_EQ(run.exitCode, 0) << name;
    EXPECT_EQ(run.out, QString()) << name;
  }
}

TEST(CheckLng, DamagedFilesFailWithOneLinePerProblem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray bytes = ReadAll(Resource("kwy31b0.lng"));
  ASSERT_TRUE(bytes.contains("\n557\n"));
  ASSERT_TRUE(bytes.contains("Save changes to %s?"));
  // The newlines on both sides keep longer numbers such as 1557 from matching.
  bytes.replace("\n557\n", "\n; 557\n");
  bytes.replace("Save changes to %s?", "Save changes to %i?");
  const QString path = dir.filePath("damaged.lng");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // Closing flushes the buffered bytes before the child process reads the file.
  file.close();

  const ToolRun run = KwyTool({"check-lng", path});
  EXPECT_EQ(run.exitCode, 1);
  // The text of 557 now follows no number and is skipped; 558 stays.
  EXPECT_EQ(run.out, path + ": text 545 has placeholders %i, expected %s\n" + path +
                         ": text 557 is missing\n");

  const ToolRun missing = KwyTool({"check-lng", dir.filePath("none.lng")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, dir.filePath("none.lng") + ": the file cannot be read\n");

  // Without a file argument the exit code is 2, distinct from 1 for a file with problems.
  EXPECT_EQ(KwyTool({"check-lng"}).exitCode, 2);
}

// A translation made for the designed catalogue lacks the texts added since:
// notes and success, or problems with --strict.
TEST(CheckLng, AddedTextsMissingAreNotesUnlessStrict) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray bytes = ReadAll(Resource("kwy31b0.lng"));
  ASSERT_TRUE(bytes.contains("\n23\n"));
  // Unlike 557 above, whose loss fails even without --strict, 23 is one of the added texts.
  bytes.replace("\n23\n", "\n; 23\n");
  const QString path = dir.filePath("designed.lng");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();

  const ToolRun run = KwyTool({"check-lng", path});
  EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
  EXPECT_EQ(run.out, path + ": note: text 23 is not translated, English is shown\n");
  const ToolRun strict = KwyTool({"check-lng", "--strict", path});
  EXPECT_EQ(strict.exitCode, 1);
  EXPECT_EQ(strict.out, path + ": text 23 is missing\n");
}
