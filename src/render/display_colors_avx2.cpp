#include "render/display_colors_avx2.h"

#include <algorithm>
#include <array>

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

KWY_AVX2 __m256i Load(const std::uint32_t *p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
KWY_AVX2 void Store(QRgb *p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v); }
KWY_AVX2 __m256i Splat(std::uint32_t v) { return _mm256_set1_epi32(int(v)); }
KWY_AVX2 __m256i Select(__m256i a, __m256i b, __m256i useB) {
  return _mm256_blendv_epi8(a, b, useB);
}
// A byte shuffle that does the same in each 32-bit lane: `order` lists the
// source byte of each of a lane's bytes, -128 for zero.
KWY_AVX2 __m256i LaneShuffle(char b0, char b1, char b2, char b3) {
  return _mm256_setr_epi8(b0, b1, b2, b3, char(b0 + 4), char(b1 + 4), char(b2 + 4), char(b3 + 4),
                          char(b0 + 8), char(b1 + 8), char(b2 + 8), char(b3 + 8), char(b0 + 12),
                          char(b1 + 12), char(b2 + 12), char(b3 + 12), b0, b1, b2, b3, char(b0 + 4),
                          char(b1 + 4), char(b2 + 4), char(b3 + 4), char(b0 + 8), char(b1 + 8),
                          char(b2 + 8), char(b3 + 8), char(b0 + 12), char(b1 + 12), char(b2 + 12),
                          char(b3 + 12));
}
constexpr char Zero = -128; // (b0 + k stays negative: zero too)

constexpr std::uint32_t Opaque = 0xFF000000u;

// OwnColor of eight words: red and blue exchanged, opaque.
KWY_AVX2 __m256i Own(__m256i w) {
  return _mm256_or_si256(_mm256_shuffle_epi8(w, LaneShuffle(2, 1, 0, Zero)), Splat(Opaque));
}

// The sums of the three colour bytes of eight words, times 32: the second
// byte of each lane is the sum's eighth, the night grey.
KWY_AVX2 __m256i ColourSums32(__m256i w) {
  const __m256i pairs = _mm256_maddubs_epi16(w, Splat(0x00010101u)); // red + green, blue
  return _mm256_madd_epi16(pairs, _mm256_set1_epi16(32));
}

// NightGrey of eight words.
KWY_AVX2 __m256i Grey(__m256i w) {
  return _mm256_or_si256(_mm256_shuffle_epi8(ColourSums32(w), LaneShuffle(1, 1, 1, Zero)),
                         Splat(Opaque));
}

// The lanes holding one of the two transparent words, which differ only in
// bit 0.
KWY_AVX2 __m256i TransparentLanes(__m256i w) {
  static_assert((Transparent ^ HalfTransparent) == 1);
  return _mm256_cmpeq_epi32(_mm256_and_si256(w, Splat(~1u)), Splat(HalfTransparent));
}

// `c` with the colours of the two transparent words where `w` holds them,
// picked by the words' bit 0.
KWY_AVX2 __m256i WithTransparents(__m256i c, __m256i w) {
  static_assert((HalfTransparent & 7) == 0 && (Transparent & 7) == 1);
  const __m256i colors =
      _mm256_setr_epi32(int(HalfTransparentColor), int(TransparentColor), 0, 0, 0, 0, 0, 0);
  return Select(c, _mm256_permutevar8x32_epi32(colors, w), TransparentLanes(w));
}

// The night colours of any words by lookup. The low and the high half of
// the type code pick a byte each from two small tables; their common bits
// name the code's class, which a third table turns into an index into eight
// entries: the class's colour and how the word makes it (a shuffle giving
// its grey, its own colour or nothing). The transparent words take the
// entries 6 and 7 by their bit 0.
struct NightTables {
  __m256i low, high, classIndex, shuffles, colors;
};

enum NightEntry : char {
  GreyEntry,
  OwnEntry,
  LampWhiteEntry,
  LampRedEntry,
  YellowEntry,
  NeonEntry
};

KWY_AVX2 __m256i Table16(const std::array<char, 16> &bytes) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(&bytes)));
}

KWY_AVX2 NightTables MakeNightTables(NightMode mode) {
  // Bits of the class byte: p in the Light family (0x4_) and for a low half
  // 0; q in the lamps' family (0x5_) and the windows' (0x6_), and for low
  // halves 0 and 1; r and s in the windows' family, for the lit groups of
  // yellow (low halves 0 to 2) and of neon windows (4 to 6). A window of
  // group g is lit from stage g + 1; group 0 in every night mode.
  constexpr int p = 1, q = 2, r = 4, s = 8;
  const int stages = int(mode);
  const auto lit = [stages](int group, int bits) { return char(group < stages ? bits : 0); };
  std::array<char, 16> low{}, high{}, classIndex{};
  low[0] = char(p | q | r);
  low[1] = char(q | (stages > 1 ? r : s)); // q | s: a group 1 window not lit yet
  low[2] = lit(2, r);
  low[4] = lit(0, s);
  low[5] = lit(1, s);
  low[6] = lit(2, s);
  high[4] = char(p);
  high[5] = char(p | q);
  high[6] = char(q | r | s);
  classIndex[p] = OwnEntry;
  classIndex[p | q] = LampWhiteEntry;
  classIndex[q] = LampRedEntry;
  classIndex[q | r] = YellowEntry;
  classIndex[r] = YellowEntry;
  classIndex[s] = NeonEntry;
  // Shuffles of a word whose top byte is its grey: the grey into the three
  // colour bytes, the colour bytes with red and blue exchanged, or nothing.
  const auto shuffle = [](char b0, char b1, char b2) {
    return int(std::uint32_t(std::uint8_t(b0)) | std::uint32_t(std::uint8_t(b1)) << 8 |
               std::uint32_t(std::uint8_t(b2)) << 16 | 0x80000000u);
  };
  const int grey = shuffle(3, 3, 3), own = shuffle(2, 1, 0), none = shuffle(Zero, Zero, Zero);
  return {Table16(low), Table16(high), Table16(classIndex),
          _mm256_setr_epi32(grey, own, none, none, none, none, none, none),
          _mm256_setr_epi32(int(Opaque), int(Opaque), int(LampWhiteNightColor),
                            int(LampRedNightColor), int(WindowYellowLitColor),
                            int(WindowNeonLitColor), int(HalfTransparentColor),
                            int(TransparentColor))};
}

KWY_AVX2 const NightTables &TablesOf(NightMode mode) {
  static const std::array<NightTables, NightModeCount> tables = {
      MakeNightTables(NightMode(0)), MakeNightTables(NightMode(1)), MakeNightTables(NightMode(2)),
      MakeNightTables(NightMode(3))};
  return tables[std::size_t(mode)];
}

// NightColors of words among which there may be transparent ones, or
// surely none.
enum class Transparents { Maybe, None };

template <Transparents Kind> KWY_AVX2 __m256i NightColors(__m256i w, const NightTables &t) {
  // The type code (byte 0 of each lane) and its high half; the lanes' other
  // bytes pick table entry 0, whose common bits are none.
  const __m256i code = _mm256_srli_epi32(w, 24);
  const __m256i classBits = _mm256_and_si256(_mm256_shuffle_epi8(t.low, code),
                                             _mm256_shuffle_epi8(t.high, _mm256_srli_epi32(w, 28)));
  __m256i entry = _mm256_shuffle_epi8(t.classIndex, classBits);
  if constexpr (Kind == Transparents::Maybe)
    entry = Select(entry, _mm256_or_si256(w, Splat(6)), TransparentLanes(w));
  const __m256i withGrey = Select(w, _mm256_slli_epi32(ColourSums32(w), 16), Splat(Opaque));
  // The shuffles pick bytes of their own lane.
  const __m256i lanes = _mm256_setr_epi32(0, 0x04040404, 0x08080808, 0x0C0C0C0C, 0, 0x04040404,
                                          0x08080808, 0x0C0C0C0C);
  const __m256i shuffle = _mm256_or_si256(_mm256_permutevar8x32_epi32(t.shuffles, entry), lanes);
  return _mm256_or_si256(_mm256_shuffle_epi8(withGrey, shuffle),
                         _mm256_permutevar8x32_epi32(t.colors, entry));
}

// The conversions of eight words for a stretch, by what its words hold.
// Words whose type code has neither bit 6 nor bit 7 set are grey at night;
// only words with bit 31 set can be transparent.
struct OwnColors {
  KWY_AVX2 __m256i operator()(__m256i w) const { return Own(w); }
};
struct GreyColors {
  KWY_AVX2 __m256i operator()(__m256i w) const { return Grey(w); }
};
template <typename Colors> struct AndTransparents {
  KWY_AVX2 __m256i operator()(__m256i w) const { return WithTransparents(Colors()(w), w); }
};
template <Transparents Kind> struct LookedUpColors {
  const NightTables &tables;
  KWY_AVX2 __m256i operator()(__m256i w) const { return NightColors<Kind>(w, tables); }
};

template <typename Convert>
KWY_AVX2 void ConvertBlocks(const PixelWord *words, QRgb *colors, int count, Convert convert) {
  for (int i = 0; i < count; i += 8)
    Store(colors + i, convert(Load(words + i)));
}

KWY_AVX2 void CopyColors(const QRgb *from, QRgb *to, int count) {
  for (int i = 0; i < count; i += 8)
    Store(to + i, Load(from + i));
}

KWY_AVX2 bool SameWords(const PixelWord *a, const PixelWord *b, int count) {
  __m256i differ = _mm256_setzero_si256();
  for (int i = 0; i < count; i += 8)
    differ = _mm256_or_si256(differ, _mm256_xor_si256(Load(a + i), Load(b + i)));
  return _mm256_testz_si256(differ, differ);
}

// The colours of a stretch of `count` words, a multiple of eight, the
// short way that what they hold allows: most stretches of a drawn view have
// no transparent words, and at night only plain ones. Only the lookup costs
// more than taking the colours of the same words in the row above (`above`
// and `colorsAbove`, null for none).
KWY_AVX2 void StretchColors(const PixelWord *words, const PixelWord *above, const QRgb *colorsAbove,
                            QRgb *colors, int count, NightMode mode) {
  __m256i any = _mm256_setzero_si256();
  for (int i = 0; i < count; i += 8)
    any = _mm256_or_si256(any, Load(words + i));
  const bool transparents = !_mm256_testz_si256(any, Splat(0x80000000u));
  const bool plain = _mm256_testz_si256(any, Splat(0x40000000u));
  if (mode == NightMode::Daylight) {
    if (transparents)
      ConvertBlocks(words, colors, count, AndTransparents<OwnColors>());
    else
      ConvertBlocks(words, colors, count, OwnColors());
  } else if (plain) {
    if (transparents)
      ConvertBlocks(words, colors, count, AndTransparents<GreyColors>());
    else
      ConvertBlocks(words, colors, count, GreyColors());
  } else if (above && SameWords(words, above, count)) {
    CopyColors(colorsAbove, colors, count);
  } else if (transparents) {
    ConvertBlocks(words, colors, count, LookedUpColors<Transparents::Maybe>{TablesOf(mode)});
  } else {
    ConvertBlocks(words, colors, count, LookedUpColors<Transparents::None>{TablesOf(mode)});
  }
}

KWY_AVX2 void RowColors(const PixelWord *words, const PixelWord *above, const QRgb *colorsAbove,
                        QRgb *colors, int count, NightMode mode) {
  static_assert(SameStretch % 8 == 0);
  const int blocks = count / 8 * 8;
  for (int i = 0; i < blocks; i += SameStretch) {
    const int n = std::min(SameStretch, blocks - i);
    StretchColors(words + i, above ? above + i : nullptr, colorsAbove ? colorsAbove + i : nullptr,
                  colors + i, n, mode);
  }
  for (int i = blocks; i < count; ++i)
    colors[i] = DisplayColor(words[i], mode);
}

} // namespace

bool Avx2DisplayColorsAvailable() { return __builtin_cpu_supports("avx2"); }

void Avx2DisplayColors(const PixelWord *words, QRgb *colors, int count, NightMode mode) {
  RowColors(words, nullptr, nullptr, colors, count, mode);
}

void Avx2DisplayColorsBelow(const PixelWord *words, const PixelWord *above, const QRgb *colorsAbove,
                            QRgb *colors, int count, NightMode mode) {
  RowColors(words, above, colorsAbove, colors, count, mode);
}

#else

bool Avx2DisplayColorsAvailable() { return false; }

void Avx2DisplayColors(const PixelWord *, QRgb *, int, NightMode) {}

void Avx2DisplayColorsBelow(const PixelWord *, const PixelWord *, const QRgb *, QRgb *, int,
                            NightMode) {}

#endif

} // namespace kwy
