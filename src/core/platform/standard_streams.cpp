/*
 * Switches the C runtime's stdin and stdout to binary mode on Windows; stderr keeps its mode.
 */
#include "core/platform/standard_streams.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

namespace kwy {

#ifdef Q_OS_WIN

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

#else

void UseBinaryStandardStreams() {}

#endif

} // namespace kwy
