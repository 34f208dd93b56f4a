#pragma once

namespace kwy {

// The program's title: the main window's caption, and the end of the header
// text of every zoom file it writes.
inline constexpr char ProgramTitle[] = "KWY Editor 3.1 Beta0";

// The version, "major.minor.patch", that `--version` of the editor and of the
// tool prints. It is the build's project version (CMakeLists.txt), written
// into a source file of the build tree when the build is configured.
extern const char ProgramVersion[];

} // namespace kwy
