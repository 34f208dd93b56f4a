#pragma once

#include "core/codec/word_blocks.h"

// The word blocks of the decoder in AVX2 instructions, eight words to a
// register. Each function is compiled for AVX2 on its own, so that the rest
// of the program still runs on any x86-64 processor; they are called only
// where the processor has AVX2 (VectorUnitAvailable), and give what their
// forms in word_blocks.h give.
#if defined(KWY_SSE2) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KWY_AVX2 1
#define KWY_TARGET_AVX2 __attribute__((target("avx2")))

namespace kwy {

namespace word_blocks {

KWY_TARGET_AVX2 inline __m256i Load8(const void *p) {
  return _mm256_loadu_si256(static_cast<const __m256i *>(p));
}
KWY_TARGET_AVX2 inline void Store8(void *p, __m256i v) {
  _mm256_storeu_si256(static_cast<__m256i *>(p), v);
}

// SwapRedBlue of eight words: the bytes of each word taken in the order 2, 1,
// 0, 3, and Transparent, which that turns into 0x80010000, turned back.
KWY_TARGET_AVX2 inline __m256i SwapLanes8(__m256i w) {
  const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1,
                                         0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  const __m256i transparent = _mm256_cmpeq_epi32(w, _mm256_set1_epi32(int(Transparent)));
  const __m256i back = _mm256_set1_epi32(int(Transparent ^ AlsoTransparent));
  return _mm256_xor_si256(_mm256_shuffle_epi8(w, order), _mm256_and_si256(transparent, back));
}

// Eight stored words in one register, as DecodeWordGroups takes them; the
// members are those of Sse2Group.
class Avx2Group {
public:
  KWY_TARGET_AVX2 explicit Avx2Group(const unsigned char *p) : w_(Load8(p)) {}

  KWY_TARGET_AVX2 unsigned Literals() const {
    const __m256i controls = _mm256_cmpeq_epi32(_mm256_srli_epi32(w_, 24), _mm256_set1_epi32(0xC0));
    return unsigned(
        std::countr_zero(unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(controls))) | 0x100u));
  }
  KWY_TARGET_AVX2 bool RunsOfTwo() const {
    const __m256i controls = _mm256_cmpeq_epi32(w_, _mm256_set1_epi32(int(RunControl)));
    return (_mm256_movemask_ps(_mm256_castsi256_ps(controls)) & 0x55) == 0x55;
  }
  KWY_TARGET_AVX2 void StoreLiterals(PixelWord *out) const { Store8(out, SwapLanes8(w_)); }
  KWY_TARGET_AVX2 void StoreRunsOfTwo(PixelWord *out) const {
    Store8(out, SwapLanes8(_mm256_shuffle_epi32(w_, _MM_SHUFFLE(3, 3, 1, 1))));
  }

private:
  __m256i w_;
};

} // namespace word_blocks

} // namespace kwy

#endif
