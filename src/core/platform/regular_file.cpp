#include "core/platform/regular_file.h"

#include "core/platform/memory.h"
#include "core/platform/native_file.h"
#include "core/platform/system_error.h"

#include <algorithm>
#include <new>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#else
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kwy {

namespace {

// Reads with `readSome` (the bytes it put into the buffer given, 0 at the
// end, -1 on an error) up to the end: `size` bytes are expected, but a file
// may grow while it is read, up to `cap`; a byte past that refuses it.
// What is free is asked of the system only for reads above this size: a
// load reads hundreds of zoom files, and what it makes of them its own check
// has counted. The budget binds every read.
constexpr std::uint64_t UncheckedReadBytes = std::uint64_t(4) << 20;

template <typename ReadSome> FileBytes ReadToEnd(qint64 size, qint64 cap, ReadSome readSome) {
  constexpr qint64 Growth = 1 << 16;
  const auto expected = std::uint64_t(std::min(size, cap));
  if (expected > MemoryBudget() || (expected > UncheckedReadBytes && !MemoryAvailable(expected)))
    return {{}, FileProblem::OutOfMemory};
  FileBytes result;
  result.bytes.resize(qsizetype(std::min(size, cap) + 1));
  qint64 done = 0;
  for (;;) {
    if (done == result.bytes.size()) {
      if (done > cap)
        return {{}, FileProblem::TooLarge};
      result.bytes.resize(qsizetype(std::min(done + Growth, cap + 1)));
    }
    const qint64 got = readSome(result.bytes.data() + done, result.bytes.size() - done);
    if (got < 0)
      return {{}, FileProblem::SystemError};
    if (got == 0)
      break;
    done += got;
  }
  if (done > cap)
    return {{}, FileProblem::TooLarge};
  result.bytes.resize(qsizetype(done));
  return result;
}

#ifdef Q_OS_WIN

FileBytes Read(const QString &path, qint64 cap) {
  const std::wstring native = NativePath(path);
  // Backup semantics let a folder open too, so that it is told apart. A pipe
  // or a device opens at once; its type refuses it before any read.
  const NativeFile file(CreateFileW(native.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid())
    return {{}, LastFileProblem()};
  if (GetFileType(file.Get()) != FILE_TYPE_DISK)
    return {{}, FileProblem::NotRegularFile};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.Get(), &info))
    return {{}, LastFileProblem()};
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    return {{}, FileProblem::IsFolder};
  const qint64 size = qint64((std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  if (size > cap)
    return {{}, FileProblem::TooLarge};
  return ReadToEnd(size, cap, [&](char *to, qint64 count) -> qint64 {
    DWORD got = 0;
    if (!ReadFile(file.Get(), to, DWORD(std::min<qint64>(count, 1 << 30)), &got, nullptr))
      return -1;
    return qint64(got);
  });
}

FileBytes ReadInput(qint64 cap) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (!input || input == INVALID_HANDLE_VALUE)
    return {{}, FileProblem::SystemError};
  return ReadToEnd(0, cap, [&](char *to, qint64 count) -> qint64 {
    DWORD got = 0;
    if (ReadFile(input, to, DWORD(std::min<qint64>(count, 1 << 30)), &got, nullptr))
      return qint64(got);
    // The writer of a pipe closed its end.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  });
}

#else

FileBytes Read(const QString &path, qint64 cap) {
  // Without waiting: opening a pipe for reading would otherwise block until
  // a writer comes. A terminal does not become the controlling one.
  const NativeFile file(
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.Valid())
    return {{}, LastFileProblem()};
  struct stat st {};
  if (::fstat(file.Get(), &st) != 0)
    return {{}, LastFileProblem()};
  if (S_ISDIR(st.st_mode))
    return {{}, FileProblem::IsFolder};
  if (!S_ISREG(st.st_mode))
    return {{}, FileProblem::NotRegularFile};
  if (st.st_size > cap)
    return {{}, FileProblem::TooLarge};
  return ReadToEnd(st.st_size, cap, [&](char *to, qint64 count) -> qint64 {
    for (;;) {
      const ssize_t got = ::read(file.Get(), to, std::size_t(count));
      if (got >= 0 || errno != EINTR)
        return got;
    }
  });
}

FileBytes ReadInput(qint64 cap) {
  return ReadToEnd(0, cap, [&](char *to, qint64 count) -> qint64 {
    for (;;) {
      const ssize_t got = ::read(STDIN_FILENO, to, std::size_t(count));
      if (got >= 0 || errno != EINTR)
        return got;
    }
  });
}

#endif

} // namespace

FileBytes ReadRegularFile(const QString &path, qint64 cap) {
  try {
    return Read(path, cap);
  } catch (const std::bad_alloc &) {
    return {{}, FileProblem::OutOfMemory};
  }
}

FileBytes ReadAllStandardInput(qint64 cap) {
  try {
    return ReadInput(cap);
  } catch (const std::bad_alloc &) {
    return {{}, FileProblem::OutOfMemory};
  }
}

} // namespace kwy
