/*
 * Finds out what kind of stream an output path leads to and writes bytes into such a stream, in
 * one version for Windows and one for POSIX systems. Classifying and writing each open the path
 * anew and let NativeFile close it on return, so no handle passes between them. The opens ask for
 * an existing target only, so a missing path yields None from the one and a FileProblem from the
 * other.
 */
#include "core/platform/output_stream.h"

#include "core/platform/native_file.h"
#include "core/platform/system_error.h"

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <io.h>
#else
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kwy {

#ifdef Q_OS_WIN

namespace {

NativeFile OpenExisting(const QString &path) {
  return NativeFile(CreateFileW(NativePath(path).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

// GetConsoleMode succeeds on console handles alone, which tells a console from NUL, although
// GetFileType calls both FILE_TYPE_CHAR.
bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

} // namespace

OutputStream OutputStreamAt(const QString &path) {
  // Only the device namespace (\\.\pipe\name, \\.\CON) holds streams; a
  // file of the disk is never opened here.
  const QString native = QDir::toNativeSeparators(path);
  // compare gives 0 on a match, so a bare "con" gets past this test in any letter case.
  if (!native.startsWith(QLatin1String("\\\\.\\")) && native.compare(u"CON", Qt::CaseInsensitive))
    return OutputStream::None;
  const NativeFile file = OpenExisting(path);
  if (!file.Valid())
    return OutputStream::None;
  switch (GetFileType(file.Get())) {
  case FILE_TYPE_PIPE: return OutputStream::Pipe;
  case FILE_TYPE_CHAR: return IsConsole(file.Get()) ? OutputStream::Terminal : OutputStream::Device;
  default: return OutputStream::None;
  }
}

bool StandardOutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

FileProblem WriteToStream(const QString &path, QByteArrayView bytes) {
  const NativeFile file = OpenExisting(path);
  if (!file.Valid())
    return LastFileProblem();
  qsizetype done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    // WriteFile takes a 32-bit count, so the bytes go out in pieces of at most 1 MiB: 2.5 MiB
    // needs at least three calls.
    const DWORD chunk = DWORD(std::min<qsizetype>(bytes.size() - done, 1 << 20));
    // The result is worked out before the destructor of `file` runs, so closing the handle cannot
    // disturb the error code.
    if (!WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr))
      return LastFileProblem();
    done += qsizetype(written);
  }
  return FileProblem::None;
}

#else

OutputStream OutputStreamAt(const QString &path) {
  struct stat status {};
  // stat follows links, so a link such as /dev/stdout is judged by its final target.
  if (::stat(QFile::encodeName(path).constData(), &status) != 0)
    return OutputStream::None;
  // A pipe is settled without opening it: a non-blocking open for writing would fail while it has
  // no reader.
  if (S_ISFIFO(status.st_mode))
    return OutputStream::Pipe;
  if (!S_ISCHR(status.st_mode))
    return OutputStream::None;
  // Whether a device is a terminal is known only once it is open; opening
  // one for writing changes nothing, and never makes it the controlling
  // terminal.
  const NativeFile device(
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  return device.Valid() && ::isatty(device.Get()) ? OutputStream::Terminal : OutputStream::Device;
}

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) != 0; }

FileProblem WriteToStream(const QString &path, QByteArrayView bytes) {
  // Without O_NONBLOCK, opening a named pipe waits for a reader.
  const NativeFile stream(
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (!stream.Valid())
    return LastFileProblem();
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::write(stream.Get(), bytes.data() + done, std::size_t(bytes.size() - done));
    // A signal came before any byte was taken, so the same range is offered again.
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return LastFileProblem();
    // A write may take only part: after 60 of 100 bytes, the next call offers the remaining 40.
    done += qsizetype(written);
  }
  return FileProblem::None;
}

#endif

} // namespace kwy
