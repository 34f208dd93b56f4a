#include "core/platform/letter_case_rename.h"

#include "core/platform/path_compare.h"

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#else
#include <QFile>

#include <cstdio>
#endif

namespace kwy {

namespace {

bool SameNameButCase(const QString &from, const QString &to) {
  return from != to && from.compare(to, Qt::CaseInsensitive) == 0;
}

} // namespace

#ifdef Q_OS_WIN

// A move of a file onto its own name in other letter case only respells it.
bool RenameLetterCase(const QString &from, const QString &to) {
  if (!SameNameButCase(from, to) || !SameFile(from, to))
    return false;
  const QString source = QDir::toNativeSeparators(from);
  const QString target = QDir::toNativeSeparators(to);
  return MoveFileExW(reinterpret_cast<LPCWSTR>(source.utf16()),
                     reinterpret_cast<LPCWSTR>(target.utf16()), 0) != 0;
}

#else

// rename() onto the same file respells it where the file system supports
// that (macOS, and the case-folding file systems of Linux that do), and
// otherwise does nothing: it never replaces a file with itself.
bool RenameLetterCase(const QString &from, const QString &to) {
  if (!SameNameButCase(from, to) || !SameFile(from, to))
    return false;
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

#endif

} // namespace kwy
