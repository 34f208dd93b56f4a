#pragma once

#include "core/platform/file_status.h"

#include <QByteArray>
#include <QString>

namespace kwy {

// The whole of a file that came from outside, as its reader gets it.
struct FileBytes {
  QByteArray bytes;
  FileProblem problem = FileProblem::None;
};

// Reads the file at `path` whole, if it is a regular file (or a link to one)
// of at most `cap` bytes. It is opened without waiting, so that a pipe, a
// device or a socket at the path is refused at once (NotRegularFile) instead
// of blocking or streaming for ever; a larger file is refused from its size
// before a byte is read (TooLarge), and one that grows past `cap` while it is
// read likewise. OutOfMemory, before reading, when the bytes would not fit
// the memory budget or (for more than a few megabytes) what is available
// (see memory.h), and when they cannot be held all the same.
FileBytes ReadRegularFile(const QString &path, qint64 cap);

// Reads standard input to its end, whatever it is (a file, a pipe, a
// terminal), refusing it once it passes `cap` bytes (TooLarge), so that one
// that never ends is refused; OutOfMemory as above. The system's own handle
// is read: on Windows, the C library's stream takes the end of a pipe for an
// error.
FileBytes ReadAllStandardInput(qint64 cap);

} // namespace kwy
