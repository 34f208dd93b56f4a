#pragma once

namespace kwy {

// Makes standard input and output carry bytes unchanged: on Windows they
// start in text mode, which turns line ends around and stops reading at a
// 0x1A byte; elsewhere there is nothing to do.
void UseBinaryStandardStreams();

} // namespace kwy
