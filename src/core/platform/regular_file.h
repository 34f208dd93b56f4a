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

} // namespace kwy
