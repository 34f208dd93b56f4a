#include "core/platform/qt_translations_folder.h"

#include <QLibraryInfo>

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#endif

namespace kwy {

#ifdef Q_OS_WIN

// Qt's deployment puts the translations in a folder of their own beside the
// program, or where the qt.conf it writes tells QLibraryInfo.
QString QtTranslationsFolder() {
  const QString beside =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
  return QFileInfo(beside).isDir() ? beside : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

#else

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

#endif

} // namespace kwy
