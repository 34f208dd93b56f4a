#include "core/platform/path_compare.h"

#include <QDir>

namespace kwy {

Qt::CaseSensitivity FileNameCase() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return Qt::CaseInsensitive;
#else
  return Qt::CaseSensitive;
#endif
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

} // namespace kwy
