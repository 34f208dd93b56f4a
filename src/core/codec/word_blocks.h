#pragma once

#include "core/codec/run_codec.h"
#include "core/model/pixel_word.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KWY_SSE2 1
#endif

namespace kwy {

// The stored word that reads as Transparent besides Transparent itself: its
// red and blue exchanged give Transparent. The writer never stores it.
inline constexpr std::uint32_t AlsoTransparent = 0x80010000u;

// The inner loops of the run codec over many words, written for vector
// instructions where the processor has them (x86-64) and as plain loops
// elsewhere. Each gives the same result either way. They sit in this header
// so that they are inlined into the codec's loops.

namespace word_blocks {

#ifdef KWY_SSE2

inline __m128i Load(const void *p) { return _mm_loadu_si128(static_cast<const __m128i *>(p)); }
inline void Store(void *p, __m128i v) { _mm_storeu_si128(static_cast<__m128i *>(p), v); }

// Lanes whose top byte is 0xC0 all ones.
inline __m128i ControlLanes(__m128i w) {
  return _mm_cmpeq_epi32(_mm_srli_epi32(w, 24), _mm_set1_epi32(0xC0));
}

// SwapRedBlue of four words: turning each word by 16 bits brings blue to
// red's place and red to blue's; the bytes wanted from the turned words are
// chosen by xor, none for Transparent.
inline __m128i SwapLanes(__m128i w) {
  constexpr int Turn = _MM_SHUFFLE(2, 3, 0, 1);
  const __m128i turned = _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, Turn), Turn);
  const __m128i taken = _mm_andnot_si128(_mm_cmpeq_epi32(w, _mm_set1_epi32(int(Transparent))),
                                         _mm_set1_epi32(0x00FF00FF));
  return _mm_xor_si128(w, _mm_and_si128(_mm_xor_si128(w, turned), taken));
}

// Rows y .. y + 3 of the four columns at `from` (`height` words apart)
// as columns y .. y + 3 of four rows at `to` (`stride` words apart).
inline void TransposeBlock(const PixelWord *from, std::size_t height, PixelWord *to,
                           std::size_t stride) {
  const __m128i c0 = Load(from), c1 = Load(from + height);
  const __m128i c2 = Load(from + 2 * height), c3 = Load(from + 3 * height);
  const __m128i low01 = _mm_unpacklo_epi32(c0, c1), high01 = _mm_unpackhi_epi32(c0, c1);
  const __m128i low23 = _mm_unpacklo_epi32(c2, c3), high23 = _mm_unpackhi_epi32(c2, c3);
  Store(to, _mm_unpacklo_epi64(low01, low23));
  Store(to + stride, _mm_unpackhi_epi64(low01, low23));
  Store(to + 2 * stride, _mm_unpacklo_epi64(high01, high23));
  Store(to + 3 * stride, _mm_unpackhi_epi64(high01, high23));
}

#endif

} // namespace word_blocks

#ifdef KWY_SSE2

namespace word_blocks {

// Eight stored words in two registers, as DecodeWordGroups takes them.
class Sse2Group {
public:
  explicit Sse2Group(const unsigned char *p) : a_(Load(p)), b_(Load(p + 16)) {}

  // The words before the first control word (top byte 0xC0), all eight when
  // there is none.
  unsigned Literals() const {
    const __m128i tops = _mm_packs_epi32(_mm_srli_epi32(a_, 24), _mm_srli_epi32(b_, 24));
    const auto controls = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(tops, _mm_set1_epi16(0xC0))));
    return unsigned(std::countr_zero(controls | 0x10000u)) / 2;
  }
  // Whether the words are four runs of two pixels as the writer stores them:
  // 0xC0000000, then the value.
  bool RunsOfTwo() const {
    const __m128i controls = _mm_castps_si128(
        _mm_shuffle_ps(_mm_castsi128_ps(a_), _mm_castsi128_ps(b_), _MM_SHUFFLE(2, 0, 2, 0)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(controls, _mm_set1_epi32(int(RunControl)))) == 0xFFFF;
  }
  void StoreLiterals(PixelWord *out) const {
    Store(out, SwapLanes(a_));
    Store(out + 4, SwapLanes(b_));
  }
  void StoreRunsOfTwo(PixelWord *out) const {
    const __m128i values = SwapLanes(_mm_castps_si128(
        _mm_shuffle_ps(_mm_castsi128_ps(a_), _mm_castsi128_ps(b_), _MM_SHUFFLE(3, 1, 3, 1))));
    Store(out, _mm_unpacklo_epi32(values, values));
    Store(out + 4, _mm_unpackhi_epi32(values, values));
  }

private:
  __m128i a_, b_;
};

} // namespace word_blocks

#endif

// Decodes the stored words at `p` into `out` in memory order, eight at a time
// while they are literals only or four runs of two pixels in the writer's
// form, and then the literals before the next control word that a group of
// eight shows. The words must start a run or be a literal; at most `count`
// words, which `out` must have room for, are decoded. Both kinds of group
// give a pixel a word, so the count returned is of words and of pixels alike.
// `Group` holds eight words in registers (word_blocks::Sse2Group); the
// processor must have its instructions.
template <class Group>
inline std::size_t DecodeWordGroups(const unsigned char *p, std::size_t count, PixelWord *out) {
  std::size_t done = 0;
  while (done + 8 <= count) {
    // Each kind in a loop of its own, which goes on while the words do.
    for (; done + 8 <= count; done += 8) {
      const Group group(p + 4 * done);
      if (group.Literals() < 8)
        break;
      group.StoreLiterals(out + done);
    }
    for (; done + 8 <= count; done += 8) {
      const Group group(p + 4 * done);
      if (!group.RunsOfTwo())
        break;
      group.StoreRunsOfTwo(out + done);
    }
    if (done + 8 > count)
      break;
    // Neither runs of two nor, unless literals follow the runs, literals.
    const Group group(p + 4 * done);
    if (const unsigned literals = group.Literals(); literals < 8) {
      // The words stored after the literals are overwritten by what follows.
      group.StoreLiterals(out + done);
      return done + literals;
    }
  }
  return done;
}

// `out[k]` = the stored form of `from[k]`: red and blue exchanged, a word
// with the top byte 0xC0 (which would read back as a control word) reduced
// to its Normal colour. `out` may be `from`.
inline void StorableWords(const PixelWord *from, std::size_t count, PixelWord *out) {
  std::size_t k = 0;
#ifdef KWY_SSE2
  for (; k + 4 <= count; k += 4) {
    const __m128i w = word_blocks::Load(from + k);
    const __m128i normal = _mm_and_si128(w, _mm_set1_epi32(int(RgbMask)));
    const __m128i control = word_blocks::ControlLanes(w);
    word_blocks::Store(out + k, word_blocks::SwapLanes(_mm_or_si128(_mm_and_si128(control, normal),
                                                                    _mm_andnot_si128(control, w))));
  }
#endif
  for (; k < count; ++k)
    out[k] = SwapRedBlue(IsRunControl(from[k]) ? from[k] & RgbMask : from[k]);
}

// The number of leading words of `words[0 .. count)` that differ from the
// word after them: the literals at the start of a sequence. The last word has
// no successor and is not counted.
inline std::size_t LiteralStretch(const PixelWord *words, std::size_t count) {
  // Most stretches are short: the first words are looked at one by one.
  std::size_t k = 0;
  for (; k < 4; ++k)
    if (k + 1 >= count || words[k] == words[k + 1])
      return k;
#ifdef KWY_SSE2
  for (; k + 5 <= count; k += 4)
    if (_mm_movemask_epi8(
            _mm_cmpeq_epi32(word_blocks::Load(words + k), word_blocks::Load(words + k + 1))))
      break;
#endif
  while (k + 1 < count && words[k] != words[k + 1])
    ++k;
  return k;
}

// The number of leading words of `words[0 .. count)` equal to words[0]
// (at least 1 when count > 0).
inline std::size_t RunLength(const PixelWord *words, std::size_t count) {
  if (count == 0)
    return 0;
  // Most runs are short: the first words are looked at one by one.
  std::size_t k = 1;
  for (; k < 4; ++k)
    if (k >= count || words[k] != words[0])
      return k;
#ifdef KWY_SSE2
  const __m128i value = _mm_set1_epi32(int(words[0]));
  for (; k + 4 <= count; k += 4) {
    const auto equal =
        unsigned(_mm_movemask_epi8(_mm_cmpeq_epi32(word_blocks::Load(words + k), value)));
    if (equal != 0xFFFF)
      return k + std::size_t(std::countr_one(equal)) / 4;
  }
#endif
  while (k < count && words[k] == words[0])
    ++k;
  return k;
}

// Places `width` columns of `height` words each, one after another at
// `columns`, as `height` rows of `width` words at `rows`, each `stride` words
// after the one before: a transposition. It goes by stripes of sixteen rows
// and, across a stripe, four columns at a time, so that every cache line is
// used whole while it is at hand: the four lines of the columns are read up
// and the lines of the rows filled before the next columns come. A walk down
// the columns would fetch a line a word, and the columns, a power of two
// apart, compete for the same few places in the cache.
inline void ColumnsToRows(const PixelWord *columns, std::size_t width, std::size_t height,
                          PixelWord *rows, std::size_t stride) {
  constexpr std::size_t Stripe = 16;
  for (std::size_t y0 = 0; y0 < height; y0 += Stripe) {
    const std::size_t y1 = std::min(y0 + Stripe, height);
    std::size_t x = 0;
#ifdef KWY_SSE2
    // Blocks of four by four; the rows after the last whole block word by word.
    const std::size_t blocksEnd = y0 + (y1 - y0) / 4 * 4;
    for (; x + 4 <= width; x += 4) {
      for (std::size_t y = y0; y < blocksEnd; y += 4)
        word_blocks::TransposeBlock(columns + x * height + y, height, rows + y * stride + x,
                                    stride);
      for (std::size_t y = blocksEnd; y < y1; ++y)
        for (std::size_t k = x; k < x + 4; ++k)
          rows[y * stride + k] = columns[k * height + y];
    }
#endif
    for (; x < width; ++x)
      for (std::size_t y = y0; y < y1; ++y)
        rows[y * stride + x] = columns[x * height + y];
  }
}

} // namespace kwy
