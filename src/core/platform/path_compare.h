#pragma once

#include <QString>

namespace kwy {

// Whether two paths name the same file by the rules of the file system: letter
// case is ignored where the file system ignores it (Windows, macOS) and counts
// elsewhere. Separators and "." / ".." parts are normalised first; links are
// not followed.
bool SamePath(const QString &a, const QString &b);

// The form of a path by which SamePath tells files apart: two paths name the
// same file when their keys are equal, so sets of paths can be kept by key.
QString PathKey(const QString &path);

// The form of a file name by which the file system tells names apart.
QString NameKey(const QString &name);

// Whether two paths lead to the same file, whatever they are called: while
// both exist, they are the same file when the file system says so (through a
// symbolic link, another spelling of a folder, a hard link, or letters that
// differ only in case where the file system ignores case). Where one does not
// exist, they are compared as SamePath compares their absolute forms.
bool SameFile(const QString &a, const QString &b);

// How the file system compares letters in file names.
Qt::CaseSensitivity FileNameCase();

// Whether `name` names a file in a folder and nothing more: not empty, no
// folder separator of either kind, not "." or "..", no zero character, and on
// Windows no colon (a drive, or a stream of another file).
bool IsBareFileName(const QString &name);

// The path of the file `name` in the folder that holds the file at `path`,
// spelled as `path` spells that folder: D:/data/set1.kwy, ~set1.tmp ->
// D:/data/~set1.tmp; set1.kwy, x -> x.
QString SiblingPath(const QString &path, const QString &name);

} // namespace kwy
