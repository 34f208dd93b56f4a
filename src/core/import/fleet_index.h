#pragma once

#include "core/io/byte_reader.h"

namespace kwy {

// The fleet index shared by both files of the older single-vehicle format:
// entries of an int16 (never 0) and an int32, both of no use to the reader,
// ended by an int16 0. Returns the number of entries; a file that ends inside
// the index leaves `in` failed with the entries counted so far.
inline int CountFleetIndexEntries(ByteReader &in) {
  int entries = 0;
  while (in.I16() != 0 && in.Ok()) {
    in.Skip(4);
    if (in.Ok())
      ++entries;
  }
  return entries;
}

} // namespace kwy
