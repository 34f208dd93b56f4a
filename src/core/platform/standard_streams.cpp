#include "core/platform/standard_streams.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kwy {

#ifdef Q_OS_WIN

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

void ReserveClosedStandardStreams() {}

#else

void UseBinaryStandardStreams() {}

void ReserveClosedStandardStreams() {
  // Standard output's stand-in is opened for reading, so that a write to it
  // fails as one to the closed stream does.
  const int modes[] = {O_RDONLY, O_RDONLY, O_WRONLY};
  for (int fd = 0; fd < 3; ++fd)
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      const int opened = ::open("/dev/null", modes[fd] | O_CLOEXEC);
      // The lowest free number is the one missing; another one is not wanted.
      if (opened != fd && opened >= 0)
        ::close(opened);
    }
}

#endif

namespace {

StreamProblem ProblemOf(int error) {
  switch (error) {
  case EBADF: return StreamProblem::Closed;
  case ENOSPC: return StreamProblem::NoSpace;
  case EPIPE: return StreamProblem::BrokenPipe;
  default: return StreamProblem::Other;
  }
}

// The first failure of a write, told by the next flush.
StreamProblem FailedWrite = StreamProblem::None;

} // namespace

void WriteStandardOutput(QByteArrayView bytes) {
  // An empty text may have no bytes at all to point to.
  if (bytes.isEmpty())
    return;
  errno = 0;
  const std::size_t written = std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stdout);
  if (written != std::size_t(bytes.size()) && FailedWrite == StreamProblem::None)
    FailedWrite = ProblemOf(errno);
}

StreamProblem FlushStandardOutput() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  const bool failed = !flushed || std::ferror(stdout);
  std::clearerr(stdout);
  StreamProblem problem = FailedWrite;
  FailedWrite = StreamProblem::None;
  if (problem == StreamProblem::None && failed)
    problem = ProblemOf(error);
  return problem;
}

QString StandardOutputFailureText(StreamProblem problem) {
  const QString what = QStringLiteral("cannot write standard output");
  switch (problem) {
  case StreamProblem::None: return QString();
  case StreamProblem::Closed: return what + QStringLiteral(": it is closed");
  case StreamProblem::NoSpace: return what + QStringLiteral(": no space left on the device");
  case StreamProblem::BrokenPipe: return what + QStringLiteral(": the pipe was closed");
  case StreamProblem::Other: return what;
  }
  return what;
}

} // namespace kwy
