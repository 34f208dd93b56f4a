#pragma once

#include <QString>

namespace kwy {

// The folder of the program's own data for this user (recovery copies):
// Qt's AppDataLocation. On Windows that is the user's AppData folder, which
// no environment moves; there, as on Linux, XDG_DATA_HOME names another base
// where it is set, so that a test or a portable setup can keep the data of
// one run apart.
QString ProgramDataFolder();

} // namespace kwy
