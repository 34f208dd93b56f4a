#include "render/display_colors_avx2.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KWY_AVX2_COLORS 1
#include <immintrin.h>
// Each function of this file that uses the wide instructions carries the
// attribute, so that no code outside them needs the processor to have them.
#define KWY_AVX2 __attribute__((target("avx2")))
#endif

namespace kwy {

#ifdef KWY_AVX2_COLORS

namespace {

KWY_AVX2 __m256i Load(const PixelWord *p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
KWY_AVX2 void Store(QRgb *p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v); }
KWY_AVX2 __m256i Splat(std::uint32_t v) { return _mm256_set1_epi32(int(v)); }

// The byte order the shuffle gives each 32-bit lane: the word's red and blue
// exchanged, the top byte zero.
KWY_AVX2 __m256i SwapRedBlueOrder() {
  return _mm256_setr_epi8(2, 1, 0, -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128, 2, 1, 0,
                          -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128);
}
// OwnColor of eight words.
KWY_AVX2 __m256i Own(__m256i w) {
  return _mm256_or_si256(_mm256_shuffle_epi8(w, SwapRedBlueOrder()), Splat(0xFF000000u));
}

KWY_AVX2 __m256i Select(__m256i a, __m256i b, __m256i useB) {
  return _mm256_blendv_epi8(a, b, useB);
}

// The two transparent words by their whole value.
KWY_AVX2 __m256i Transparents(__m256i c, __m256i w) {
  c = Select(c, Splat(TransparentColor), _mm256_cmpeq_epi32(w, Splat(Transparent)));
  return Select(c, Splat(HalfTransparentColor), _mm256_cmpeq_epi32(w, Splat(HalfTransparent)));
}

KWY_AVX2 void DaylightColors(const PixelWord *words, QRgb *colors, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i w = Load(words + i);
    __m256i c = Own(w);
    // Only words with bit 31 can be transparent.
    if (!_mm256_testz_si256(w, Splat(0x80000000u)))
      c = Transparents(c, w);
    Store(colors + i, c);
  }
  for (; i < count; ++i)
    colors[i] = DisplayColor(words[i], NightMode::Daylight);
}

// The night colours by lookup: the type code's low and high halves pick a
// byte each from two small tables, whose common bits name the code's class;
// a third table turns that into an index into the class's colour and the
// shuffle that makes it from the word (own colour, grey or none).
struct NightTables {
  __m256i low, high, classIndex, shuffles, constants;
};

// The classes' indexes; the two transparent words take 6 and 7 by their low
// bit.
enum NightClass : char {
  GreyClass,
  OwnClass,
  LampWhiteClass,
  LampRedClass,
  YellowClass,
  NeonClass
};

KWY_AVX2 __m256i Table16(const char (&bytes)[16]) {
  const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
  return _mm256_broadcastsi128_si256(t);
}

KWY_AVX2 NightTables MakeNightTables(NightMode mode) {
  // Bits of the class byte: p only in the Light family's (0x4_) and a lamp's
  // code with low half 0, q in the lamps' and the windows', r and s in the
  // windows'. A window of group g is lit from stage g + 1.
  constexpr int p = 1, q = 2, r = 4, s = 8;
  const int stages = int(mode);
  const auto lit = [stages](int group, int bits) { return char(group < stages ? bits : 0); };
  const char low[16] = {char(p | q | r),
                        char(q | (stages > 1 ? r : s)),
                        lit(2, r),
                        0,
                        lit(0, s),
                        lit(1, s),
                        lit(2, s),
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0};
  const char high[16] = {0, 0, 0, 0, char(p), char(p | q), char(q | r | s), 0, 0, 0, 0,
                         0, 0, 0, 0, 0};
  char classIndex[16] = {};
  classIndex[p] = OwnClass;
  classIndex[p | q] = LampWhiteClass;
  classIndex[q] = LampRedClass;
  classIndex[q | r] = YellowClass;
  classIndex[r] = YellowClass;
  classIndex[s] = NeonClass;
  // (q | s: a window of group 1 before it is lit, grey.)
  // Shuffles of the word with its grey in the top byte: the grey into the
  // three colour bytes, or red and blue exchanged, or nothing.
  const int grey = int(0x80030303u), own = int(0x80000102u), none = int(0x80808080u);
  return {Table16(low), Table16(high), Table16(classIndex),
          _mm256_setr_epi32(grey, own, none, none, none, none, none, none),
          _mm256_setr_epi32(int(0xFF000000u), int(0xFF000000u), int(LampWhiteNightColor),
                            int(LampRedNightColor), int(WindowYellowLitColor),
                            int(WindowNeonLitColor), int(HalfTransparentColor),
                            int(TransparentColor))};
}

KWY_AVX2 __m256i NightColors(__m256i w, const NightTables &t) {
  const __m256i code = _mm256_srli_epi32(w, 24);
  const __m256i classBits = _mm256_and_si256(_mm256_shuffle_epi8(t.low, code),
                                             _mm256_shuffle_epi8(t.high, _mm256_srli_epi32(w, 28)));
  __m256i index = _mm256_shuffle_epi8(t.classIndex, classBits);
  // The transparent words: 0x80000000 and 0x80000001 halved are alike.
  const __m256i transparent = _mm256_cmpeq_epi32(_mm256_srli_epi32(w, 1), Splat(0x40000000u));
  index = Select(index, _mm256_or_si256(w, Splat(6)), transparent);
  const __m256i pairs = _mm256_maddubs_epi16(w, Splat(0x00010101u));
  const __m256i sum = _mm256_madd_epi16(pairs, _mm256_set1_epi16(1));
  const __m256i withGrey = Select(w, _mm256_slli_epi32(sum, 21), Splat(0xFF000000u));
  const __m256i lanes = _mm256_setr_epi32(0, 0x04040404, 0x08080808, 0x0C0C0C0C, 0, 0x04040404,
                                          0x08080808, 0x0C0C0C0C);
  const __m256i shuffle = _mm256_or_si256(_mm256_permutevar8x32_epi32(t.shuffles, index), lanes);
  return _mm256_or_si256(_mm256_shuffle_epi8(withGrey, shuffle),
                         _mm256_permutevar8x32_epi32(t.constants, index));
}

KWY_AVX2 void NightColorsOfRow(const PixelWord *words, QRgb *colors, int count, NightMode mode) {
  const NightTables tables = MakeNightTables(mode);
  int i = 0;
  for (; i + 8 <= count; i += 8)
    Store(colors + i, NightColors(Load(words + i), tables));
  for (; i < count; ++i)
    colors[i] = DisplayColor(words[i], mode);
}

} // namespace

bool Avx2DisplayColorsAvailable() { return __builtin_cpu_supports("avx2"); }

void Avx2DisplayColors(const PixelWord *words, QRgb *colors, int count, NightMode mode) {
  if (mode == NightMode::Daylight)
    DaylightColors(words, colors, count);
  else
    NightColorsOfRow(words, colors, count, mode);
}

#else

bool Avx2DisplayColorsAvailable() { return false; }

void Avx2DisplayColors(const PixelWord *, QRgb *, int, NightMode) {}

#endif

} // namespace kwy
