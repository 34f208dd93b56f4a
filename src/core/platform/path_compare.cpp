#include "core/platform/path_compare.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>
#include <sys/stat.h>
#endif

namespace kwy {

namespace {

// What tells one file apart from every other on the machine while it exists.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;

  friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

#ifdef Q_OS_WIN

// The volume's serial number and the file's index on it. The file is opened
// for its attributes only, shared every way, so that it can be asked while
// another program holds it open.
std::optional<FileIdentity> IdentityOf(const QString &path) {
  const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!known)
    return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

#else

// The device and the inode, links followed.
std::optional<FileIdentity> IdentityOf(const QString &path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0)
    return std::nullopt;
  return FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

#endif

} // namespace

Qt::CaseSensitivity FileNameCase() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return Qt::CaseInsensitive;
#else
  return Qt::CaseSensitive;
#endif
}

bool IsBareFileName(const QString &name) {
#ifdef Q_OS_WIN
  if (name.contains(u':'))
    return false;
#endif
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
         !name.contains(u'\\') && !name.contains(QChar(0));
}

QString SiblingPath(const QString &path, const QString &name) {
  const qsizetype nameStart = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
  return path.left(nameStart) + name;
}

bool SamePath(const QString &a, const QString &b) {
  return QDir::cleanPath(QDir::fromNativeSeparators(a))
             .compare(QDir::cleanPath(QDir::fromNativeSeparators(b)), FileNameCase()) == 0;
}

QString NameKey(const QString &name) {
  return FileNameCase() == Qt::CaseInsensitive ? name.toCaseFolded() : name;
}

QString PathKey(const QString &path) {
  return NameKey(QDir::cleanPath(QDir::fromNativeSeparators(path)));
}

bool SameFile(const QString &a, const QString &b) {
  const std::optional<FileIdentity> first = IdentityOf(a);
  const std::optional<FileIdentity> second = IdentityOf(b);
  if (first && second)
    return *first == *second;
  return SamePath(QFileInfo(a).absoluteFilePath(), QFileInfo(b).absoluteFilePath());
}

} // namespace kwy
