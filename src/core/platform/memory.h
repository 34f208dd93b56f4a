#pragma once

#include <cstdint>

namespace kwy {

// Bytes the program can still allocate and use without running the machine
// out of memory: on Windows the commit charge left, elsewhere the free
// physical memory and swap. Where the system does not tell, no limit.
std::uint64_t AvailableMemory();

// Whether `bytes` more can be allocated now. Readers ask before they make
// what a file's counts call for: a vehicle takes 151 KB and a zoom 4 layer
// 9.7 MB in memory, but a few bytes of a file can claim either. On systems
// that promise memory they do not have, asking first is the only way to
// refuse instead of being ended by the system once the memory is touched.
bool MemoryAvailable(std::uint64_t bytes);

// Caps what AvailableMemory reports (0: no cap), so that a test can stand in
// for a machine with little memory.
void SetMemoryCap(std::uint64_t bytes);

} // namespace kwy
