#include "core/codec/run_decoder.h"

#include "core/codec/word_blocks.h"
#include "core/codec/word_blocks_avx2.h"

#include <algorithm>
#include <bit>

namespace kwy {

namespace {

// The longest run written with one block of stores.
constexpr int Block = 8;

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

// SwapRedBlue of one word in two instructions, where the compiler has them:
// reversing the bytes and turning them by one gives b3 b0 b1 b2.
PixelWord SwapOne(std::uint32_t word) {
#if defined(__GNUC__) || defined(__clang__)
  const PixelWord swapped = std::rotr(__builtin_bswap32(word), 8);
  return word == Transparent ? word : swapped;
#else
  return SwapRedBlue(word);
#endif
}

// DecodeWordGroups for `unit`.
template <VectorUnit unit>
std::size_t WordGroups(const unsigned char *p, std::size_t count, PixelWord *out) {
#ifdef KWY_AVX2
  if constexpr (unit == VectorUnit::Avx2)
    return DecodeWordGroups<word_blocks::Avx2Group>(p, count, out);
#endif
#ifdef KWY_SSE2
  if constexpr (unit == VectorUnit::Sse2)
    return DecodeWordGroups<word_blocks::Sse2Group>(p, count, out);
#endif
  (void)p, (void)count, (void)out;
  return 0;
}

template <VectorUnit unit>
bool DecodeRunsWith(const unsigned char *&at, const unsigned char *end, RunReading reading,
                    PixelWord *out, std::size_t n) {
  // The position in a register, not through the reference, all the way.
  const unsigned char *p = at;
  const bool extended = reading == RunReading::Extended;
  PixelWord *const outEnd = out + n;
  while (out < outEnd) {
    // While there is room for a value word and a block of stores, literals
    // and the control words the writer makes go without checks of their
    // own; the rest of this loop takes the last words of the view and every
    // other control word.
    while (end - p >= 8 && outEnd - out >= Block) {
      const std::uint32_t word = LoadWord(p);
      // Where two literals or a run of two begin, more often follow: eight
      // words at a time while they do. A drawn vehicle's literals mostly
      // stand alone, between runs, and go one by one.
      if (IsRunControl(word) ? word == RunControl : !IsRunControl(LoadWord(p + 4))) {
        const std::size_t grouped =
            WordGroups<unit>(p, std::min(std::size_t(end - p) / 4, std::size_t(outEnd - out)), out);
        if (grouped > 0) {
          p += 4 * grouped;
          out += grouped;
          continue;
        }
      }
      if (!IsRunControl(word)) {
        *out++ = SwapOne(word);
        p += 4;
        continue;
      }
      PixelWord value;
      if ((word & ~0xFFu) == RunControl) {
        value = SwapOne(LoadWord(p + 4));
        p += 8;
      } else if ((word & ~0xFFu) == (RunControl | RunTransparentBit)) {
        value = Transparent;
        p += 4;
      } else {
        break;
      }
      const std::size_t repeats = (word & 0xFF) + 2;
      if (repeats <= Block) {
        for (int j = 0; j < Block; ++j)
          out[j] = value;
        out += repeats;
      } else {
        out = std::fill_n(out, std::min(repeats, std::size_t(outEnd - out)), value);
      }
    }
    if (out >= outEnd)
      break;
    if (end - p < 4)
      return false;
    const std::uint32_t word = LoadWord(p);
    p += 4;
    if (!IsRunControl(word)) {
      *out++ = SwapRedBlue(word);
      continue;
    }
    const std::size_t repeats = (word & 0xFF) + 2;
    if (word & RunTransparentBit) {
      out = FillRun(out, outEnd, repeats, Transparent);
      continue;
    }
    // The common run, and in the plain reading every other: one value word.
    if (!extended || !(word & (RunPatternWordBit | 0xFF00))) {
      if (end - p < 4)
        return false;
      out = FillRun(out, outEnd, repeats, SwapRedBlue(LoadWord(p)));
      p += 4;
      continue;
    }
    if (word & RunPatternWordBit) {
      out = FillRun(out, outEnd, repeats, SwapRedBlue(0x80000100u + ((word >> 8) & 0xFF)));
      continue;
    }
    const std::size_t k = std::min<std::size_t>(((word >> 8) & 0xFF) + 1, 4);
    if (std::size_t(end - p) < 4 * k)
      return false;
    PixelWord pattern[4];
    for (std::size_t j = 0; j < k; ++j)
      pattern[j] = SwapRedBlue(LoadWord(p + 4 * j));
    p += 4 * k;
    for (std::size_t r = 0; r < repeats && out < outEnd; ++r)
      for (std::size_t j = 0; j < k && out < outEnd; ++j)
        *out++ = pattern[j];
  }
  at = p;
  return true;
}

#ifdef KWY_AVX2
// The decoder compiled for AVX2 as a whole, everything it calls inlined into
// it, the word groups among them.
KWY_TARGET_AVX2 __attribute__((flatten)) bool DecodeRunsAvx2(const unsigned char *&at,
                                                             const unsigned char *end,
                                                             RunReading reading, PixelWord *out,
                                                             std::size_t n) {
  return DecodeRunsWith<VectorUnit::Avx2>(at, end, reading, out, n);
}

bool ProcessorHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

} // namespace

bool VectorUnitAvailable(VectorUnit unit) {
  switch (unit) {
  case VectorUnit::Plain: return true;
#ifdef KWY_SSE2
  case VectorUnit::Sse2: return true;
#endif
#ifdef KWY_AVX2
  case VectorUnit::Avx2: return ProcessorHasAvx2();
#endif
  default: return false;
  }
}

VectorUnit WidestVectorUnit() {
  for (const VectorUnit unit : {VectorUnit::Avx2, VectorUnit::Sse2})
    if (VectorUnitAvailable(unit))
      return unit;
  return VectorUnit::Plain;
}

bool DecodeRuns(const unsigned char *&at, const unsigned char *end, RunReading reading,
                PixelWord *out, std::size_t n, VectorUnit unit) {
  switch (unit) {
#ifdef KWY_AVX2
  case VectorUnit::Avx2: return DecodeRunsAvx2(at, end, reading, out, n);
#endif
#ifdef KWY_SSE2
  case VectorUnit::Sse2: return DecodeRunsWith<VectorUnit::Sse2>(at, end, reading, out, n);
#endif
  default: return DecodeRunsWith<VectorUnit::Plain>(at, end, reading, out, n);
  }
}

} // namespace kwy
