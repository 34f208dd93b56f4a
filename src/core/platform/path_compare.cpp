/*
 * Compares paths by their spelling or by the file they reach. FileNameCase settles letter case for
 * both SamePath and the keys, so the two must keep cleaning paths alike. SameFile asks the file
 * stamps first and falls back on spelling.
 */
#include "core/platform/path_compare.h"

#include "core/platform/file_stamp.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kwy {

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
  // Without a separator both searches give -1, so nameStart is 0 and `name` comes back alone. In
  // D:/data/set1.kwy the last slash is at 7, so the first 8 characters stay.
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
  const FileStamp first = StampOf(a);
  const FileStamp second = StampOf(b);
  if (first.exists && second.exists)
    return first.SameFileAs(second);
  return SamePath(QFileInfo(a).absoluteFilePath(), QFileInfo(b).absoluteFilePath());
}

} // namespace kwy
