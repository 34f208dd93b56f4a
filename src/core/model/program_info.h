#pragma once

namespace kwy {

// The program's title: the main window's caption, and the end of the header
// text of every zoom file it writes.
inline constexpr char ProgramTitle[] = "KWY Editor 3.1 Beta0";

} // namespace kwy
