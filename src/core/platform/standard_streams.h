#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace kwy {

// Makes standard input and output carry bytes unchanged: on Windows they
// start in text mode, which turns line ends around and stops reading at a
// 0x1A byte; elsewhere there is nothing to do.
void UseBinaryStandardStreams();

// Gives a standard stream that a program was started without (`>&-`) a
// stand-in that refuses writing, so that no file the program opens later
// takes its number and receives what was meant for the stream: output then
// fails, and is reported, as it would on the closed stream. Nothing to do on
// Windows, where a missing stream has no number a file could take.
void ReserveClosedStandardStreams();

// Why what a program wrote on standard output did not all arrive.
enum class StreamProblem : std::uint8_t {
  None,
  Closed,     // the program was started without it
  NoSpace,    // a full disk, or /dev/full
  BrokenPipe, // the reader went away
  Other,
};

// Writes `bytes` to standard output. A write that fails is remembered with
// its reason, which a later write or flush would no longer know.
void WriteStandardOutput(QByteArrayView bytes);

// Flushes standard output and tells whether everything written to it since
// the start (or since the last failure it told) arrived.
StreamProblem FlushStandardOutput();

// "cannot write standard output: no space left on the device", as both
// programs report it.
QString StandardOutputFailureText(StreamProblem problem);

} // namespace kwy
