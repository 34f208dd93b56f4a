#include "core/platform/installed_data.h"

#include <QDir>

namespace kwy {

#ifdef Q_OS_WIN

QString InstalledDataFolder(const QString &executableFolder) {
  return QDir::cleanPath(QDir(executableFolder).absolutePath());
}

#else

// The build passes the data folder as a path relative to the executables',
// "../share/kwyedit" for the usual layout, so that an installation can be
// moved as a whole.
QString InstalledDataFolder(const QString &executableFolder) {
  return QDir::cleanPath(
      QDir(executableFolder).absoluteFilePath(QStringLiteral(KWY_DATA_FROM_BIN)));
}

#endif

} // namespace kwy
