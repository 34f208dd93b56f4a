#include "core/platform/qt_translations_folder.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <QDir>
#else
#include <QLibraryInfo>
#endif

namespace kwy {

#ifdef Q_OS_WIN

// The installer deploys Qt's translations with the program, as it deploys
// Qt itself.
QString QtTranslationsFolder() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
}

#else

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

#endif

} // namespace kwy
