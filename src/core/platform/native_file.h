#pragma once

#include <QString>

#ifdef Q_OS_WIN
#include <QDir>

#include <string>

#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kwy {

// What the platform files share about the system's own calls on files.

// An open file of the system, closed when this goes: a HANDLE on Windows, a
// file descriptor elsewhere.
class NativeFile {
public:
#ifdef Q_OS_WIN
  using Handle = HANDLE;
#else
  using Handle = int;
#endif
  explicit NativeFile(Handle handle) : handle_(handle) {}
  ~NativeFile() {
    if (Valid())
#ifdef Q_OS_WIN
      CloseHandle(handle_);
#else
      ::close(handle_);
#endif
  }
  NativeFile(const NativeFile &) = delete;
  NativeFile &operator=(const NativeFile &) = delete;

  Handle Get() const { return handle_; }
  bool Valid() const {
#ifdef Q_OS_WIN
    return handle_ != INVALID_HANDLE_VALUE;
#else
    return handle_ >= 0;
#endif
  }

private:
  Handle handle_;
};

#ifdef Q_OS_WIN
// A path as the system's wide calls take it.
inline std::wstring NativePath(const QString &path) {
  return QDir::toNativeSeparators(path).toStdWString();
}
#endif

} // namespace kwy
