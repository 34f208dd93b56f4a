#pragma once

#include <QStringList>

namespace kwy {

// The arguments the program was started with, after its own name, read
// before any application object exists. On Windows they come from the wide
// command line, so that file names outside the ANSI code page survive;
// elsewhere they are `argv` in the locale's encoding.
QStringList ProgramArguments(int argc, char **argv);

} // namespace kwy
