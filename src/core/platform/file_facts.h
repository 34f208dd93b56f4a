#pragma once

#include <QString>

namespace kwy {

// What a save and the completion of an interrupted one ask of a file at a
// path, the path's own entry looked at (a link is not followed).
//
// Whether the path is a regular file itself, not a link to one, that belongs
// to the user this process runs as. Windows gives files no owner the program
// could compare this way, so there it is the first half only.
bool IsOwnRegularFile(const QString &path);

// Whether the path is a symbolic link that belongs to this process's user
// (on Windows: any symbolic link or other reparse point).
bool IsOwnLink(const QString &path);

// How many names (hard links) the file at `path` has; 0 when there is none
// or the system cannot tell. A link at the path is not followed.
int HardLinkCount(const QString &path);

} // namespace kwy
