#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kwy::tool {

// Writes `bytes` to standard output for "-", into the pipe or device that
// `given` leads to as it is, else to the file `given` through a temporary
// file beside it that then replaces it. A failure is reported naming
// `given`, with the reason; returns the exit status.
int WriteOutput(const QString &given, QByteArrayView bytes);

// Whether output to `given` ("-" for standard output) would reach a
// terminal, where a picture's bytes are of no use.
bool OutputIsTerminal(const QString &given);

// `code`, or `failure` with the reason on stderr when what was written to
// standard output did not all arrive (a closed stream, a full disk); a
// failure is reported once.
int FinishStandardOutput(int code, int failure = 1);

// The image format that an output file's extension asks for ("png" for
// "-" and for a pipe or device), lower case; empty when Qt cannot write it.
QByteArray ImageFormatFor(const QString &given);
// The formats Qt can write here, for the message that refuses another one.
QString WritableImageFormats();

} // namespace kwy::tool
