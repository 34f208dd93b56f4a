/*
 * Takes a snapshot of a file's identity, size and times from the system, through an open handle on
 * Windows and stat() elsewhere. Either way a failed query, not just a missing file, gives the
 * default stamp with `exists` false, so two failed looks compare equal.
 */
#include "core/platform/file_stamp.h"

#include "core/platform/native_file.h"

#ifdef Q_OS_WIN
#include <QFileInfo>

#include <windows.h>
#else
#include <QFile>

#include <sys/stat.h>
#endif

namespace kwy {

#ifdef Q_OS_WIN

// The file is opened for its attributes only, shared every way, so that it
// can be asked while another program holds it open.
FileStamp StampOf(const QString &path) {
  // Backup semantics let a folder be opened too; without the open-reparse-point flag, links are
  // followed.
  const NativeFile file(CreateFileW(NativePath(QFileInfo(path).absoluteFilePath()).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &info))
    return {};
  // Widened before the shift, since shifting a 32-bit DWORD by 32 is undefined; high 1 and low 5
  // give 4294967301.
  const auto join = [](DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; };
  return {
      true,
      info.dwVolumeSerialNumber,
      join(info.nFileIndexHigh, info.nFileIndexLow),
      std::int64_t(join(info.nFileSizeHigh, info.nFileSizeLow)),
      std::int64_t(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)),
      0};
}

#else

namespace {

constexpr std::int64_t NanosecondsPerSecond = 1000000000;

std::int64_t Nanoseconds(const timespec &time) {
  // Widened first so that a 32-bit time_t cannot overflow; 2 s and 5 ns give 2000000005.
  return std::int64_t(time.tv_sec) * NanosecondsPerSecond + time.tv_nsec;
}

} // namespace

FileStamp StampOf(const QString &path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0)
    return {};
#ifdef Q_OS_MACOS
  const timespec &written = st.st_mtimespec;
  const timespec &changed = st.st_ctimespec;
#else
  const timespec &written = st.st_mtim;
  // The inode's change time, not its creation: a new mode or owner moves it too.
  const timespec &changed = st.st_ctim;
#endif
  return {true,
          std::uint64_t(st.st_dev),
          std::uint64_t(st.st_ino),
          std::int64_t(st.st_size),
          Nanoseconds(written),
          Nanoseconds(changed)};
}

#endif

} // namespace kwy
