#pragma once

#include <QString>

namespace kwy {

// Gives the file at `from` the spelling `to`, a path that differs from it
// only in the letter case of the file name, where the file system ignores
// letter case: there both paths lead to the one file, and only its name's
// spelling changes. Where they are two files (the file system tells letter
// case apart) nothing happens, so that no file is ever replaced. True when
// the file system took the new spelling; some keep the old one all the same
// (a rename onto the same file is then a rename that does nothing), which
// leaves the file under a name that still leads to it.
bool RenameLetterCase(const QString &from, const QString &to);

} // namespace kwy
