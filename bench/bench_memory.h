#pragma once

// Bytes the process holds on its heap, for the memory figures. Where the C
// library cannot tell (outside glibc) it is 0 and the figures fall back on
// what the measured code counts itself.

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kwy::bench {

inline std::size_t HeapBytes() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd; // in use from the heap and in mapped blocks
#else
  return 0;
#endif
}

} // namespace kwy::bench
