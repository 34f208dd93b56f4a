#pragma once

#include <QIcon>

namespace kwy {

// The program's icon, a locomotive on a pixel grid, in each size it was
// painted at: 16 to 256 pixels.
QIcon ProgramIcon();

// The name of the program's desktop entry (kwyedit.desktop), by which the
// desktop finds its icon and name for the program's windows.
inline constexpr char DesktopEntryName[] = "kwyedit";

} // namespace kwy
