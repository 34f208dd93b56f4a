#include "core/formats/run_codec.h"

#include "core/formats/view_scan.h"
#include "core/formats/word_blocks.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

namespace kwy {

namespace {

// The longest run written with one block of stores.
constexpr int Block = 8;

// Copies a view's extent out of its buffer into a sequence in scan order, in
// stored form: whole rows at a time, or column by column for the roofs.
void GatherStored(ConstViewPixels buffer, const ViewScan &scan, bool byColumns,
                  PixelWord *sequence) {
  const std::size_t w = std::size_t(scan.width()), h = std::size_t(scan.height());
  const PixelWord *top = buffer.pixels + std::size_t(scan.top()) * std::size_t(buffer.width);
  for (std::size_t y = 0; y < h; ++y) {
    const PixelWord *row = top + y * std::size_t(buffer.width);
    if (byColumns)
      for (std::size_t x = 0; x < w; ++x)
        sequence[x * h + y] = row[x];
    else
      StorableWords(row, w, sequence + y * w);
  }
  if (byColumns)
    StorableWords(sequence, w * h, sequence);
}

// Places a decoded sequence into the view's extent.
void Scatter(const PixelWord *sequence, const ViewScan &scan, bool byColumns, ViewPixels buffer) {
  const std::size_t w = std::size_t(scan.width()), h = std::size_t(scan.height());
  PixelWord *top = buffer.pixels + std::size_t(scan.top()) * std::size_t(buffer.width);
  for (std::size_t y = 0; y < h; ++y) {
    PixelWord *row = top + y * std::size_t(buffer.width);
    if (byColumns)
      for (std::size_t x = 0; x < w; ++x)
        row[x] = sequence[x * h + y];
    else
      std::copy_n(sequence + y * w, w, row);
  }
}

// Encodes one view's sequence (stored order) into `words`, which has room
// for one word per pixel: no run takes more words than it has pixels.
std::size_t EncodeRuns(const PixelWord *sequence, std::size_t n, std::uint32_t *words) {
  std::uint32_t *out = words;
  std::size_t i = 0;
  while (i < n) {
    // Words unlike their successor are runs of one: copied as they are.
    const std::size_t literals = LiteralStretch(sequence + i, n - i);
    if (literals > 0) {
      std::memcpy(out, sequence + i, literals * sizeof(PixelWord));
      out += literals;
      i += literals;
      if (i == n)
        break;
    }
    const PixelWord value = sequence[i];
    const auto run =
        std::uint32_t(RunLength(sequence + i, std::min<std::size_t>(n - i, MaxRunLength)));
    if (run == 1)
      *out++ = value;
    else if (value == Transparent)
      *out++ = RunControl | RunTransparentBit | (run - 2);
    else {
      *out++ = RunControl | (run - 2);
      *out++ = value;
    }
    i += run;
  }
  return std::size_t(out - words);
}

// Writes a run of `count` words, at most up to `end`. A short run is written
// as one block of stores when there is room, which is cheaper than a loop for
// the runs of a few pixels that drawn vehicles are full of.
PixelWord *FillRun(PixelWord *out, PixelWord *end, std::size_t count, PixelWord value) {
  if (count <= Block && end - out >= Block) {
    for (int j = 0; j < Block; ++j)
      out[j] = value;
    return out + count;
  }
  return std::fill_n(out, std::min(count, std::size_t(end - out)), value);
}

// Decodes one view's `n` pixels from the reader's bytes; false, with the
// reader failed, when the data ends first.
bool DecodeView(ByteReader &in, bool extended, PixelWord *sequence, std::size_t n) {
  const QByteArrayView bytes = in.rest();
  const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
  const auto *const end = begin + bytes.size();
  const auto *p = begin;
  const auto next = [&p] {
    const auto word = qFromLittleEndian<std::uint32_t>(p);
    p += 4;
    return word;
  };
  PixelWord *out = sequence;
  PixelWord *const outEnd = sequence + n;
  PixelWord pattern[4];
  while (out < outEnd && end - p >= 4) {
    const std::uint32_t word = next();
    if (!IsRunControl(word)) {
      *out++ = SwapRedBlue(word);
      const std::size_t more = DecodeLiteralGroups(
          p, std::min(std::size_t(end - p) / 4, std::size_t(outEnd - out)), out);
      p += 4 * more;
      out += more;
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
      if (std::size_t(end - p) < 4 * k) {
        p = end;
        break;
      }
      for (std::size_t j = 0; j < k; ++j)
        pattern[j] = SwapRedBlue(next());
    }
    if (k == 1) {
      out = FillRun(out, outEnd, repeats, pattern[0]);
    } else {
      for (std::size_t r = 0; r < repeats && out < outEnd; ++r)
        for (std::size_t j = 0; j < k && out < outEnd; ++j)
          *out++ = pattern[j];
    }
  }
  if (out < outEnd) {
    in.fail();
    return false;
  }
  in.skip(p - begin);
  return true;
}

// Pixels of the largest stored view of a layer: the size of the one scratch
// sequence that serves all views.
std::size_t LargestStoredView(const TVehicle &vehicle, int layer) {
  std::size_t largest = 0;
  for (int v = 0; v < ViewCount; ++v)
    if (ViewPresent(v, vehicle.Flags[layer]))
      largest = std::max(largest, ViewScan(vehicle, v, layer).count());
  return largest;
}

} // namespace

void WriteRunGraphics(ByteWriter &out, const TVehicle &vehicle, int layer) {
  const std::size_t largest = LargestStoredView(vehicle, layer);
  const auto sequence = std::make_unique_for_overwrite<PixelWord[]>(largest);
  const auto words = std::make_unique_for_overwrite<std::uint32_t[]>(largest);
  for (int v = 0; v < ViewCount; ++v) {
    if (!ViewPresent(v, vehicle.Flags[layer]))
      continue;
    const ViewScan scan(vehicle, v, layer);
    GatherStored(vehicle.ViewBuffer(v, layer), scan, ViewIsColumnStored(v), sequence.get());
    out.u32s(words.get(), qsizetype(EncodeRuns(sequence.get(), scan.count(), words.get())));
  }
}

bool ReadRunGraphics(ByteReader &in, TVehicle &vehicle, int layer, RunReading reading) {
  if (!vehicle.LayerPresent(layer) || !vehicle.ExtentsFit(layer))
    return false;
  const auto sequence =
      std::make_unique_for_overwrite<PixelWord[]>(LargestStoredView(vehicle, layer));
  for (int v = 0; v < ViewCount; ++v) {
    if (!ViewPresent(v, vehicle.Flags[layer]))
      continue;
    const ViewScan scan(vehicle, v, layer);
    if (!DecodeView(in, reading == RunReading::Extended, sequence.get(), scan.count()))
      return false;
    Scatter(sequence.get(), scan, ViewIsColumnStored(v), vehicle.ViewBuffer(v, layer));
  }
  return true;
}

} // namespace kwy
