#pragma once

#include "core/codec/view_scan.h"

namespace kwy::fuzz {

// What a pixel becomes once written: a word whose top byte is a control
// word's is stored as its Normal colour.
inline PixelWord Written(PixelWord word) { return (word >> 24) == 0xC0 ? word & RgbMask : word; }

// Whether `read` holds in every extent of layer `layer` what `original`
// holds there, once written and read back when `written`. Pixels outside the
// extents are not stored and not compared.
inline bool SameExtents(const TVehicle &original, const TVehicle &read, int layer,
                        bool written = true) {
  for (int v = 0; v < ViewCount; ++v) {
    if (!ViewPresent(v, original.Flags[layer]))
      continue;
    const ViewScan scan(original, v, layer);
    const PixelWord *a = original.ViewBuffer(v, layer).pixels;
    const PixelWord *b = read.ViewBuffer(v, layer).pixels;
    for (std::size_t k = 0; k < scan.Count(); ++k)
      if ((written ? Written(a[scan.Offset(k, false)]) : a[scan.Offset(k, false)]) !=
          b[scan.Offset(k, false)])
        return false;
  }
  return true;
}

} // namespace kwy::fuzz
