#pragma once

#include "core/platform/file_status.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace kwy {

// What an output path the user gave leads to, through links: a file that
// output replaces, or a stream that takes output as it comes, which no file
// can replace (`-o /dev/stdout`, `-o >(wc -c)`, `-o /dev/tty`).
enum class OutputStream : std::uint8_t {
  None,     // a file, a folder, nothing yet, or anything else a file write refuses
  Pipe,     // a pipe or a named pipe
  Terminal, // a terminal or console
  Device,   // another character device, such as /dev/null
};

OutputStream OutputStreamAt(const QString &path);

// Whether standard output is a terminal or console.
bool StandardOutputIsTerminal();

// Writes `bytes` into the stream at `path`, as it is: opened for writing
// without creating or truncating anything. None, or why it failed.
FileProblem WriteToStream(const QString &path, QByteArrayView bytes);

} // namespace kwy
