#include "core/platform/system_error.h"

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

using namespace kwy;

// The reasons the system gives for a failed write, each its own problem
// with its own text: a full disk, a file system that takes no writes and a
// loop of links used to read only "the system reported an error" or "access
// is denied".
TEST(LastFileProblem, TheSystemsReasonsForAFailedWrite) {
#ifdef Q_OS_WIN
  const struct {
    DWORD code;
    FileProblem problem;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, FileProblem::NoSuchFile},
      {ERROR_ACCESS_DENIED, FileProblem::PermissionDenied},
      {ERROR_DISK_FULL, FileProblem::DiskFull},
      {ERROR_HANDLE_DISK_FULL, FileProblem::DiskFull},
      {ERROR_WRITE_PROTECT, FileProblem::ReadOnlyFileSystem},
      {ERROR_CANT_RESOLVE_FILENAME, FileProblem::LinkLoop},
      {ERROR_GEN_FAILURE, FileProblem::SystemError},
  };
  for (const auto &c : cases) {
    SetLastError(c.code);
    EXPECT_EQ(LastFileProblem(), c.problem) << c.code;
  }
#else
  const struct {
    int code;
    FileProblem problem;
  } cases[] = {
      {ENOENT, FileProblem::NoSuchFile},        {EACCES, FileProblem::PermissionDenied},
      {ENOSPC, FileProblem::DiskFull},          {EDQUOT, FileProblem::DiskFull},
      {EROFS, FileProblem::ReadOnlyFileSystem}, {ELOOP, FileProblem::LinkLoop},
      {EISDIR, FileProblem::IsFolder},          {EIO, FileProblem::SystemError},
  };
  for (const auto &c : cases) {
    errno = c.code;
    EXPECT_EQ(LastFileProblem(), c.problem) << c.code;
  }
#endif
}
