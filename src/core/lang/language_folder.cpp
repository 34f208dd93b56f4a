/*
 * Finds the folder that holds the language files and tests whether a chosen file lies in it,
 * comparing folders in a canonical form.
 */
#include "core/lang/language_folder.h"

#include "core/platform/installed_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kwy {

namespace {

QString CanonicalFolder(const QString &folder) {
  const QFileInfo info(folder);
  const QString canonical = info.canonicalFilePath();
  // canonicalFilePath() is empty for a path that does not exist.
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

QString LanguageFolderBeside(const QString &executableFolder) {
  const QDir dir(executableFolder);
  if (QFileInfo::exists(dir.filePath(QString::fromLatin1(DefaultLangFile))))
    return QDir::cleanPath(dir.absolutePath());
  return InstalledDataFolder(executableFolder);
}

QString LanguageFolder() { return LanguageFolderBeside(QCoreApplication::applicationDirPath()); }

bool LiesInFolder(const QString &filePath, const QString &folder) {
  // Only the file's folder is resolved, not the file, so a link placed in the folder counts as
  // lying there.
  return CanonicalFolder(QFileInfo(filePath).absolutePath()) == CanonicalFolder(folder);
}

} // namespace kwy
