#pragma once

#include <QString>

namespace kwy {

// Whether two paths name the same file by the rules of the file system: letter
// case is ignored where the file system ignores it (Windows, macOS) and counts
// elsewhere. Separators and "." / ".." parts are normalised first; links are
// not followed.
bool SamePath(const QString &a, const QString &b);

// How the file system compares letters in file names.
Qt::CaseSensitivity FileNameCase();

} // namespace kwy
