#pragma once

#include "core/codec/run_codec.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>

namespace kwy {

// The vector instructions a decoder is built for: none, those every x86-64
// processor has, or the wider ones of most since 2013, which are taken only
// where the processor turns out to have them.
enum class VectorUnit { Plain, Sse2, Avx2 };

// Whether this build and this processor can run a decoder for `unit`.
bool VectorUnitAvailable(VectorUnit unit);
// The widest unit available, the one the readers decode with.
VectorUnit WidestVectorUnit();

// Decodes the words from `at` on, up to `end`, into the `n` pixels of one
// view at `out`, in memory order, leaving `at` after the words used; false
// when the words end first. Every unit gives the same pixels and stops at the
// same word; none reads past `end` or writes past the view. `unit` must be
// available.
bool DecodeRuns(const unsigned char *&at, const unsigned char *end, RunReading reading,
                PixelWord *out, std::size_t n, VectorUnit unit = WidestVectorUnit());

// A word as stored: little-endian.
inline std::uint32_t LoadWord(const unsigned char *p) {
  return qFromLittleEndian<std::uint32_t>(p);
}

} // namespace kwy
