#pragma once

#include "core/codec/run_decoder.h"
#include "core/codec/view_scan.h"

#include <vector>

namespace kwy::fuzz {

// Whether every vector unit this processor has decodes the run graphics at
// `bytes` as the plain decoder does, view by view for the present layer of
// `vehicle`: the same pixels, the same end, the same refusal. Each view's
// pixels are in a block of exactly their size, so that the sanitizers see a
// write past it.
inline bool UnitsDecodeAlike(QByteArrayView bytes, const TVehicle &vehicle, int layer,
                             RunReading reading) {
  if (!vehicle.LayerPresent(layer) || !vehicle.ExtentsFit(layer))
    return true;
  const LayerShape shape = vehicle.Shape(layer);
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  const auto *const end = p + bytes.size();
  for (int v = 0; v < ViewCount; ++v) {
    if (!(shape.views & (1u << v)))
      continue;
    const std::size_t n = ViewScan(shape, v, layer).Count();
    std::vector<PixelWord> plain(n);
    const unsigned char *plainEnd = p;
    const bool decoded = DecodeRuns(plainEnd, end, reading, plain.data(), n, VectorUnit::Plain);
    for (const VectorUnit unit : {VectorUnit::Sse2, VectorUnit::Avx2}) {
      if (!VectorUnitAvailable(unit))
        continue;
      std::vector<PixelWord> pixels(n);
      const unsigned char *unitEnd = p;
      if (DecodeRuns(unitEnd, end, reading, pixels.data(), n, unit) != decoded ||
          (decoded && (unitEnd != plainEnd || pixels != plain)))
        return false;
    }
    if (!decoded)
      return true;
    p = plainEnd;
  }
  return true;
}

} // namespace kwy::fuzz
