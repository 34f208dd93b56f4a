// File names given as bytes that are not UTF-8: kwytool never reads or
// writes another file in place of the one named.
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace kwy::test;

namespace {

#ifndef Q_OS_WIN

// Runs kwytool with arguments whose octal escapes (\0351) the shell turns
// into bytes, in `folder`.
ToolRun KwyToolWithBytes(const QStringList &args, const QString &folder) {
  ToolStart start;
  start.workingDirectory = folder;
  start.wrapper = {"/bin/sh", "-c",
                   "program=\"$0\"; n=$#; for a in \"$@\"; do set -- \"$@\" \"$(printf '%b' "
                   "\"$a\")\"; done; shift \"$n\"; exec \"$program\" \"$@\""};
  return KwyTool(args, start);
}

// A copy of a file under a name of bytes that Qt cannot name, removed again
// at the end (Qt's temporary folder could not remove it).
class FileOfBytes {
public:
  FileOfBytes(const QString &from, const QString &folder, const QByteArray &name)
      : path_(QFile::encodeName(folder) + '/' + name) {
    const QByteArray bytes = ReadWholeFile(from);
    const int fd = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
      return;
    made_ = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    made_ = ::close(fd) == 0 && made_;
  }
  ~FileOfBytes() { ::unlink(path_.constData()); }
  FileOfBytes(const FileOfBytes &) = delete;
  FileOfBytes &operator=(const FileOfBytes &) = delete;

  bool Made() const { return made_; }

private:
  QByteArray path_;
  bool made_ = false;
};

QStringList Sorted(QStringList names) {
  names.sort();
  return names;
}

#endif

} // namespace

TEST(FileNameBytes, NamesThatAreNotTextAreRefusedAndNoOtherFileIsUsed) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "Windows hands the program its arguments as wide text";
#else
  QTemporaryDir dir;
  const QString example =
      qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/example.kwy");
  // The file named in Latin-1, and one whose name is what Qt would read
  // that name as: the replacement character.
  const FileOfBytes latin1(example, dir.path(), "lat\xe9n.kwy");
  ASSERT_TRUE(latin1.Made());
  ASSERT_TRUE(QFile::copy(example, dir.filePath(QStringLiteral("lat\uFFFDn.kwy"))));
  ASSERT_TRUE(QFile::copy(example, dir.filePath("example.kwy")));
  const QStringList before = Sorted(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));

  const struct {
    QStringList args;
    const char *shown;
  } cases[] = {
      {{"info", "lat\\0351n.kwy"}, "'lat\\xe9n.kwy'"},
      {{"convert", "example.kwy", "o\\0351.kwy"}, "'o\\xe9.kwy'"},
      {{"convert", "lat\\0351n.kwy", "out.kwy"}, "'lat\\xe9n.kwy'"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun run = KwyToolWithBytes(c.args, dir.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("kwytool: %1 is not UTF-8 text").arg(QString::fromLatin1(c.shown))))
        << run.err.toStdString();
  }
  // Nothing was written, under either name.
  EXPECT_EQ(Sorted(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)), before);

  // Names that are text still go through.
  const ToolRun info = KwyToolWithBytes({"info", "lat\\0303\\0251n.kwy"}, dir.path());
  EXPECT_EQ(info.exitCode, 1); // no such file: "lat\u00e9n.kwy" is not there
  EXPECT_TRUE(info.err.contains("lat\u00e9n.kwy")) << info.err.toStdString();
#endif
}
