#pragma once

#include <QString>

namespace kwy {

// The folder an installed program keeps its data files in (the language
// files), given the folder of its executable. On Windows the files lie beside
// the executable; elsewhere in the installation's data folder, share/kwyedit
// beside bin (as the build's install layout sets it).
QString InstalledDataFolder(const QString &executableFolder);

} // namespace kwy
