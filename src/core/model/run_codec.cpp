#include "core/model/run_codec.h"

#include "core/model/view_scan.h"

#include <algorithm>
#include <vector>

namespace kwy {

namespace {

// A literal whose top byte is 0xC0 would read back as a control word. Such a
// word is Normal by its colour type, so it is stored as that Normal colour.
PixelWord Storable(PixelWord word) {
  return (word >> 24) == 0xC0 ? SwapRedBlue(word & RgbMask) : SwapRedBlue(word);
}

void WriteRuns(ByteWriter &out, const std::vector<PixelWord> &sequence) {
  const std::size_t n = sequence.size();
  std::size_t i = 0;
  while (i < n) {
    const PixelWord value = sequence[i];
    std::size_t run = 1;
    while (i + run < n && run < MaxRunLength && sequence[i + run] == value)
      ++run;
    if (run == 1)
      out.u32(value);
    else if (value == Transparent)
      out.u32(RunControl | RunTransparentBit | std::uint32_t(run - 2));
    else {
      out.u32(RunControl | std::uint32_t(run - 2));
      out.u32(value);
    }
    i += run;
  }
}

// Decodes one view's pixels; false when the data ends first.
bool DecodeView(ByteReader &in, bool extended, std::vector<PixelWord> &sequence) {
  const std::size_t n = sequence.size();
  std::size_t i = 0;
  PixelWord pattern[4];
  while (i < n) {
    const std::uint32_t word = in.u32();
    if (in.failed())
      return false;
    if ((word >> 24) != 0xC0) {
      sequence[i++] = SwapRedBlue(word);
      continue;
    }
    const std::size_t repeats = (word & 0xFF) + 2;
    std::size_t k = 1;
    if (word & RunTransparentBit) {
      pattern[0] = Transparent;
    } else if (extended && (word & RunPatternWordBit)) {
      pattern[0] = SwapRedBlue(0x80000100u + ((word >> 8) & 0xFF));
    } else {
      k = extended ? std::min<std::size_t>(((word >> 8) & 0xFF) + 1, 4) : 1;
      for (std::size_t j = 0; j < k; ++j)
        pattern[j] = SwapRedBlue(in.u32());
      if (in.failed())
        return false;
    }
    if (k == 1) {
      const std::size_t count = std::min(repeats, n - i);
      std::fill_n(sequence.begin() + std::ptrdiff_t(i), count, pattern[0]);
      i += count;
    } else {
      for (std::size_t r = 0; r < repeats && i < n; ++r)
        for (std::size_t j = 0; j < k && i < n; ++j)
          sequence[i++] = pattern[j];
    }
  }
  return true;
}

} // namespace

void WriteRunGraphics(ByteWriter &out, const TVehicle &vehicle, int layer) {
  std::vector<PixelWord> sequence;
  for (int v = 0; v < ViewCount; ++v) {
    if (!ViewPresent(v, vehicle.Flags[layer]))
      continue;
    const ViewScan scan(vehicle, v, layer);
    sequence.resize(scan.count());
    const ConstViewPixels buffer = vehicle.ViewBuffer(v, layer);
    for (std::size_t k = 0; k < sequence.size(); ++k)
      sequence[k] = Storable(buffer.pixels[scan.offset(k, ViewIsColumnStored(v))]);
    WriteRuns(out, sequence);
  }
}

bool ReadRunGraphics(ByteReader &in, TVehicle &vehicle, int layer, bool extended) {
  if (!vehicle.LayerPresent(layer) || !vehicle.ExtentsFit(layer))
    return false;
  std::vector<PixelWord> sequence;
  for (int v = 0; v < ViewCount; ++v) {
    if (!ViewPresent(v, vehicle.Flags[layer]))
      continue;
    const ViewScan scan(vehicle, v, layer);
    sequence.assign(scan.count(), Transparent);
    if (!DecodeView(in, extended, sequence))
      return false;
    const ViewPixels buffer = vehicle.ViewBuffer(v, layer);
    for (std::size_t k = 0; k < sequence.size(); ++k)
      buffer.pixels[scan.offset(k, ViewIsColumnStored(v))] = sequence[k];
  }
  return true;
}

} // namespace kwy
