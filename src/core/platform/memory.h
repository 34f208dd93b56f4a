#pragma once

#include <cstdint>

namespace kwy {

// Bytes the program can still allocate and use without running the machine
// out of memory: on Windows the commit charge left, elsewhere the free
// physical memory and swap, and no more than the process's address-space
// limit leaves. Where the system does not tell, no limit.
std::uint64_t AvailableMemory();

// Whether `bytes` more can be allocated now. Readers ask before they make
// what a file's counts call for: a vehicle takes 151 KB and a zoom 4 layer
// 2.4 MB in memory, but a few bytes of a file can claim either. On systems
// that promise memory they do not have, asking first is the only way to
// refuse instead of being ended by the system once the memory is touched.
bool MemoryAvailable(std::uint64_t bytes);

// Caps what AvailableMemory reports (0: no cap), so that a test can stand in
// for a machine with little memory.
void SetMemoryCap(std::uint64_t bytes);

// The physical memory of the machine; 0 where the system does not tell.
std::uint64_t PhysicalMemory();

// The most that one document (or one file an import reads whole) may take in
// memory, however much is free: a small file can call for a thousand times
// its size, and what is free now is shared with every other program and with
// the documents opened next. Unless a setting names another budget, this
// share of the physical memory.
inline constexpr std::uint64_t DefaultBudgetShare = 4; // a quarter
std::uint64_t MemoryBudget();
// Sets the budget (0: the default share).
void SetMemoryBudget(std::uint64_t bytes);

// Whether one document (or one read) may take `bytes`: within the budget and
// available now.
bool WithinMemoryBudget(std::uint64_t bytes);

} // namespace kwy
