/*
 * Looks at the path again after a failed open, step by step, and the first step that meets an
 * obstacle gives the answer. The answer describes the path at the time of asking, so SystemError
 * also comes back when the obstacle has gone by then and the file could be read.
 */
#include "core/platform/open_problem.h"

#include "core/platform/system_error.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#else
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kwy {

namespace {

#ifdef Q_OS_WIN

std::wstring Native(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The attributes of `path`; INVALID_FILE_ATTRIBUTES with the reason in `problem`.
DWORD Attributes(const QString &path, FileProblem &problem) {
  const DWORD attributes = GetFileAttributesW(Native(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    problem = LastFileProblem();
  return attributes;
}

#else

// stat() of `path`; false with the reason in `problem`.
bool Stat(const QString &path, struct stat &st, FileProblem &problem) {
  if (::stat(QFile::encodeName(path).constData(), &st) == 0)
    return true;
  problem = LastFileProblem();
  return false;
}

#endif

} // namespace

#ifdef Q_OS_WIN

FileProblem ReadOpenProblem(const QString &path) {
  FileProblem problem = FileProblem::SystemError;
  const DWORD attributes = Attributes(path, problem);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return problem;
  // Asked before the open below, which without FILE_FLAG_BACKUP_SEMANTICS fails on a folder with
  // access denied and would hide the real reason.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return FileProblem::IsFolder;
  // Attributes may be readable while permissions or another program's share mode forbid reading
  // the content, which an open for reading brings out.
  const HANDLE file = CreateFileW(Native(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return LastFileProblem();
  const bool disk = GetFileType(file) == FILE_TYPE_DISK;
  CloseHandle(file);
  return disk ? FileProblem::SystemError : FileProblem::NotRegularFile;
}

#else

FileProblem ReadOpenProblem(const QString &path) {
  FileProblem problem = FileProblem::SystemError;
  struct stat st {};
  if (!Stat(path, st, problem))
    return problem;
  if (S_ISDIR(st.st_mode))
    return FileProblem::IsFolder;
  if (!S_ISREG(st.st_mode))
    return FileProblem::NotRegularFile;
  // Neither stat nor access opens the file, so a pipe without a writer cannot block the question.
  if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
    return LastFileProblem();
  return FileProblem::SystemError;
}

#endif

} // namespace kwy
