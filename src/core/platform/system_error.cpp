/*
 * Sorts the system's last error code into the kinds of FileProblem, with SystemError for codes
 * that have no case. The code is only read, not cleared, and a later system call may replace it.
 */
#include "core/platform/system_error.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

namespace kwy {

#ifdef Q_OS_WIN

FileProblem LastFileProblem() {
  switch (GetLastError()) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_NAME:
  case ERROR_BAD_NETPATH: return FileProblem::NoSuchFile;
  case ERROR_ACCESS_DENIED:
  // A file that another process holds open without sharing, or has locked in part, counts as
  // denied.
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION: return FileProblem::PermissionDenied;
  case ERROR_WRITE_PROTECT: return FileProblem::ReadOnlyFileSystem;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL: return FileProblem::DiskFull;
  case ERROR_CANT_RESOLVE_FILENAME: return FileProblem::LinkLoop;
  default: return FileProblem::SystemError;
  }
}

#else

FileProblem LastFileProblem() {
  switch (errno) {
  case ENOENT:
  // ENOTDIR means that a part before the last is no folder, as in a.txt/b.
  case ENOTDIR: return FileProblem::NoSuchFile;
  case EACCES:
  case EPERM: return FileProblem::PermissionDenied;
  case EROFS: return FileProblem::ReadOnlyFileSystem;
  case ENOSPC:
  case EDQUOT: return FileProblem::DiskFull;
  case ELOOP: return FileProblem::LinkLoop;
  case EISDIR: return FileProblem::IsFolder;
  case ENXIO: return FileProblem::NotRegularFile; // a socket, or a device without a driver
  default: return FileProblem::SystemError;
  }
}

#endif

} // namespace kwy
