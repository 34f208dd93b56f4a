#pragma once

#include <QStringList>

namespace kwy::tool {

// "--codepage N" or "--codepage=N", anywhere on the command line and for
// every command: the ANSI page N of the pair older texts are read and written
// in (1250 with 852, 1251 with 866, ...), in place of the locale's. Takes the
// option out of `args` and uses the pair; false, with the message on stderr,
// for a value that names none.
bool TakeCodePageOption(QStringList &args);

// The option's line in the tool's --help.
extern const char CodePageHelp[];

} // namespace kwy::tool
