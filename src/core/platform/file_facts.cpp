/*
 * Answers each question from a fresh look at the path's own entry: lstat on one side, file
 * attributes or a metadata handle on Windows. A failed look gives false or 0, so a missing file
 * and an unreadable one give the same answer.
 */
#include "core/platform/file_facts.h"

#include "core/platform/native_file.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kwy {

#ifdef Q_OS_WIN

namespace {

DWORD Attributes(const QString &path) { return GetFileAttributesW(NativePath(path).c_str()); }

} // namespace

bool IsOwnRegularFile(const QString &path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes &
           (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

bool IsOwnLink(const QString &path) {
  const DWORD attributes = Attributes(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // as a link.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

int HardLinkCount(const QString &path) {
  // Access 0 asks for metadata only; backup semantics lets folders open too, and the reparse flag
  // opens a link itself.
  const NativeFile file(CreateFileW(
      NativePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  return file.Valid() && GetFileInformationByHandle(file.Get(), &info) ? int(info.nNumberOfLinks)
                                                                       : 0;
}

#else

namespace {

// Fills `st` only on success, so callers test the result before reading it.
bool Entry(const QString &path, struct stat &st) {
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

bool IsOwnRegularFile(const QString &path) {
  struct stat st {};
  return Entry(path, st) && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool IsOwnLink(const QString &path) {
  struct stat st {};
  return Entry(path, st) && S_ISLNK(st.st_mode) && st.st_uid == ::geteuid();
}

int HardLinkCount(const QString &path) {
  struct stat st {};
  return Entry(path, st) ? int(st.st_nlink) : 0;
}

#endif

} // namespace kwy
