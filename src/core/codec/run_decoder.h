#pragma once

#include "core/codec/run_codec.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>

namespace kwy {

// Decodes the words from `at` on, up to `end`, into the `n` pixels of one
// view at `out`, in memory order, leaving `at` after the words used; false
// when the words end first. It never reads past `end` or writes past the view:
// a run that goes beyond the view is cut at its end.
bool DecodeRuns(const unsigned char *&at, const unsigned char *end, RunReading reading,
                PixelWord *out, std::size_t n);

// A word as stored: little-endian.
inline std::uint32_t LoadWord(const unsigned char *p) {
  return qFromLittleEndian<std::uint32_t>(p);
}

} // namespace kwy
