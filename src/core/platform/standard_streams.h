#pragma once

namespace kwy {

// Makes standard input and output carry bytes unchanged: on Windows they
// start in text mode, which turns line ends around and stops reading at a
// 0x1A byte; elsewhere there is nothing to do.
void UseBinaryStandardStreams();

// Lets a program that has no console of its own (the editor, a windowed
// program on Windows) print to the console of the program that started it,
// such as cmd.exe, where its standard output or error goes nowhere else. A
// stream that the starter redirected to a file or a pipe stays as it is.
// Elsewhere the standard streams are always the starter's.
void UseParentConsole();

} // namespace kwy
