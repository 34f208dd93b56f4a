#include "core/platform/file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kwy {

namespace {

#ifdef Q_OS_WIN

bool SyncFile(QFile &file) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
  return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}

bool MoveOver(const QString &from, const QString &to, FolderFlush) {
  const QString source = QDir::toNativeSeparators(from);
  const QString target = QDir::toNativeSeparators(to);
  // Write-through returns only once the move is on the disk.
  return MoveFileExW(reinterpret_cast<const wchar_t *>(source.utf16()),
                     reinterpret_cast<const wchar_t *>(target.utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void SyncFolder(const QString &) {}

#else

bool SyncFile(QFile &file) {
  int result;
  do
    result = ::fsync(file.handle());
  while (result != 0 && errno == EINTR);
  return result == 0;
}

// The new directory entry is durable only once its folder is synced.
void SyncFolder(const QString &path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

bool MoveOver(const QString &from, const QString &to, FolderFlush flush) {
  if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
    return false;
  if (flush == FolderFlush::Now)
    SyncFolder(to);
  return true;
}

#endif

} // namespace

bool WriteFileDurably(const QString &path, QByteArrayView data) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  const bool written =
      file.write(data.data(), data.size()) == data.size() && file.flush() && SyncFile(file);
  file.close();
  if (!written || file.error() != QFileDevice::NoError) {
    file.remove();
    return false;
  }
  return true;
}

bool ReplaceFile(const QString &from, const QString &to, FolderFlush flush) {
  return MoveOver(from, to, flush);
}

void FlushFolder(const QString &path) { SyncFolder(path); }

ReplaceOutcome WriteReplacing(const QString &path, const QString &temporary, QByteArrayView data,
                              FolderFlush flush) {
  if (!WriteFileDurably(temporary, data))
    return ReplaceOutcome::TemporaryFailed;
  if (!ReplaceFile(temporary, path, flush))
    return ReplaceOutcome::ReplaceFailed;
  return ReplaceOutcome::Replaced;
}

} // namespace kwy
