#pragma once

#include <QString>
#include <QStringView>

namespace kwy {

// Name of the default language file, which the program cannot run without.
inline constexpr char DefaultLangFile[] = "kwy31b0.lng";

// The program's folder for language files, given the folder of the
// executable: that folder itself when it holds the default language file (a
// build tree, a portable copy), else the installed data folder
// (InstalledDataFolder: the same folder on Windows, "../share/kwyedit"
// elsewhere).
QString LanguageFolderBeside(const QString &executableFolder);
// The same for the running program.
QString LanguageFolder();

// Whether `filePath` lies directly in `folder` (not in a folder below it).
// Both are compared as cleaned absolute paths, with links resolved when they
// exist, case-sensitively.
bool LiesInFolder(const QString &filePath, const QString &folder);

} // namespace kwy
