#pragma once

// Simulates a disk that fills up: while a FileSizeLimit lives, every write
// that would make a file of this process larger than the limit fails, as a
// write to a full disk does, after the bytes below the limit were written.
// POSIX only (the file size resource limit); elsewhere `supported()` is false.

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

namespace kwy::test {

class FileSizeLimit {
public:
  explicit FileSizeLimit(long long bytes) {
#ifndef Q_OS_WIN
    // Past the limit the system sends SIGXFSZ, which would end the process;
    // ignored, the write fails with EFBIG instead.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    supported_ = getrlimit(RLIMIT_FSIZE, &previous_) == 0;
    rlimit limit = previous_;
    limit.rlim_cur = rlim_t(bytes);
    supported_ = supported_ && setrlimit(RLIMIT_FSIZE, &limit) == 0;
#else
    Q_UNUSED(bytes);
#endif
  }
  ~FileSizeLimit() {
#ifndef Q_OS_WIN
    if (supported_)
      setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
#endif
  }
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  bool Supported() const { return supported_; }

private:
  bool supported_ = false;
#ifndef Q_OS_WIN
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
#endif
};

} // namespace kwy::test
