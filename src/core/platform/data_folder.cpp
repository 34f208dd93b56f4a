#include "core/platform/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kwy {

#ifdef Q_OS_WIN

QString ProgramDataFolder() {
  const QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty())
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // The same layout as Qt's on Linux: the base, the organization, the program.
  QString folder = base;
  if (!QCoreApplication::organizationName().isEmpty())
    folder += u'/' + QCoreApplication::organizationName();
  if (!QCoreApplication::applicationName().isEmpty())
    folder += u'/' + QCoreApplication::applicationName();
  return QDir::cleanPath(folder);
}

#else

QString ProgramDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

#endif

} // namespace kwy
