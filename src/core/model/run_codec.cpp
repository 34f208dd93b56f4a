#include "core/model/run_codec.h"

#include "core/model/view_scan.h"

#include <QtEndian>

#include <algorithm>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#include <vector>

namespace kwy {

namespace {

// The longest run written with one block of stores.
constexpr int Block = 8;

constexpr bool IsControl(std::uint32_t word) { return (word >> 24) == 0xC0; }

// A literal whose top byte is 0xC0 would read back as a control word. Such a
// word is Normal by its colour type, so it is stored as that Normal colour.
constexpr PixelWord Storable(PixelWord word) {
  return SwapRedBlue(IsControl(word) ? word & RgbMask : word);
}

// Copies a view's extent between its buffer and a sequence in scan order:
// whole rows at a time, or column by column for the roofs.
void Gather(ConstViewPixels buffer, const ViewScan &scan, bool byColumns, PixelWord *sequence) {
  const std::size_t w = std::size_t(scan.width()), h = std::size_t(scan.height());
  const PixelWord *top = buffer.pixels + std::size_t(scan.top()) * std::size_t(buffer.width);
  for (std::size_t y = 0; y < h; ++y) {
    const PixelWord *row = top + y * std::size_t(buffer.width);
    if (byColumns)
      for (std::size_t x = 0; x < w; ++x)
        sequence[x * h + y] = row[x];
    else
      std::copy_n(row, w, sequence + y * w);
  }
}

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
    const PixelWord value = sequence[i];
    const std::size_t limit = std::min(n, i + MaxRunLength);
    std::size_t j = i + 1;
    while (j < limit && sequence[j] == value)
      ++j;
    const auto run = std::uint32_t(j - i);
    if (run == 1)
      *out++ = value;
    else if (value == Transparent)
      *out++ = RunControl | RunTransparentBit | (run - 2);
    else {
      *out++ = RunControl | (run - 2);
      *out++ = value;
    }
    i = j;
  }
  return std::size_t(out - words);
}

// Decodes literals four at a time, as many whole groups of four as come
// before the first control word and fit `count` words; returns the words
// decoded. The words of a file are little-endian, as are the processors with
// these vector instructions; elsewhere the caller decodes one at a time.
std::size_t DecodeLiterals(const unsigned char *p, std::size_t count, PixelWord *out) {
  std::size_t done = 0;
#if defined(__SSE2__) || defined(_M_X64)
  const __m128i control = _mm_set1_epi32(0xC0);
  const __m128i transparent = _mm_set1_epi32(int(Transparent));
  const __m128i kept = _mm_set1_epi32(int(0xFF00FF00u));
  const __m128i lowByte = _mm_set1_epi32(0xFF);
  for (; done + 4 <= count; done += 4) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 4 * done));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(w, 24), control)))
      break;
    const __m128i swapped = _mm_or_si128(
        _mm_and_si128(w, kept), _mm_or_si128(_mm_slli_epi32(_mm_and_si128(w, lowByte), 16),
                                             _mm_and_si128(_mm_srli_epi32(w, 16), lowByte)));
    const __m128i same = _mm_cmpeq_epi32(w, transparent);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + done),
                     _mm_or_si128(_mm_and_si128(same, w), _mm_andnot_si128(same, swapped)));
  }
#else
  (void)p, (void)count, (void)out;
#endif
  return done;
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
    if (!IsControl(word)) {
      *out++ = SwapRedBlue(word);
      const std::size_t more =
          DecodeLiterals(p, std::min(std::size_t(end - p) / 4, std::size_t(outEnd - out)), out);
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

} // namespace

void WriteRunGraphics(ByteWriter &out, const TVehicle &vehicle, int layer) {
  std::vector<PixelWord> sequence;
  std::vector<std::uint32_t> words;
  for (int v = 0; v < ViewCount; ++v) {
    if (!ViewPresent(v, vehicle.Flags[layer]))
      continue;
    const ViewScan scan(vehicle, v, layer);
    const std::size_t n = scan.count();
    sequence.resize(n);
    words.resize(n);
    Gather(vehicle.ViewBuffer(v, layer), scan, ViewIsColumnStored(v), sequence.data());
    for (PixelWord &word : sequence)
      word = Storable(word);
    out.u32s(words.data(), qsizetype(EncodeRuns(sequence.data(), n, words.data())));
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
    sequence.resize(scan.count());
    if (!DecodeView(in, extended, sequence.data(), sequence.size()))
      return false;
    Scatter(sequence.data(), scan, ViewIsColumnStored(v), vehicle.ViewBuffer(v, layer));
  }
  return true;
}

} // namespace kwy
