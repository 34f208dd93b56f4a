// The run decoder of every vector unit against a reading of the encoding word
// by word: the same pixels, the same end, the same refusal, for streams whose
// literals, runs of two and other control words meet the end of the view and
// the end of the bytes at every offset the blocks of eight words can have.
// Bytes and pixels sit in vectors of exactly their size, so that a read or a
// write past either shows in the sanitizer build.
#include "core/codec/run_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace kwy;

namespace {

using Words = std::vector<std::uint32_t>;

// The pixels and the words used of one view of `n` pixels, as the encoding
// reads; nothing when the words end first.
struct Decoded {
  std::vector<PixelWord> pixels;
  std::size_t wordsUsed = 0;
  bool operator==(const Decoded &) const = default;
};

std::optional<Decoded> ReadWordByWord(const Words &words, std::size_t n, RunReading reading) {
  Decoded d;
  std::size_t at = 0;
  while (d.pixels.size() < n) {
    if (at == words.size())
      return std::nullopt;
    const std::uint32_t word = words[at++];
    if (!IsRunControl(word)) {
      d.pixels.push_back(SwapRedBlue(word));
      continue;
    }
    const std::uint32_t repeats = (word & 0xFF) + 2, m = (word >> 8) & 0xFF;
    std::vector<PixelWord> pattern;
    if (word & RunTransparentBit) {
      pattern = {Transparent};
    } else if (reading == RunReading::Extended && (word & RunPatternWordBit)) {
      pattern = {SwapRedBlue(0x80000100u + m)};
    } else {
      const std::size_t k = reading == RunReading::Extended ? std::min<std::size_t>(m + 1, 4) : 1;
      if (words.size() - at < k)
        return std::nullopt;
      for (std::size_t j = 0; j < k; ++j)
        pattern.push_back(SwapRedBlue(words[at++]));
    }
    for (std::uint32_t r = 0; r < repeats; ++r)
      for (const PixelWord p : pattern)
        if (d.pixels.size() < n)
          d.pixels.push_back(p);
  }
  d.wordsUsed = at;
  return d;
}

// `bytes` bytes of the words, in a block of exactly that size.
std::optional<Decoded> Decode(const Words &words, std::size_t bytes, std::size_t n,
                              RunReading reading, VectorUnit unit) {
  std::vector<unsigned char> stored(bytes);
  std::copy_n(reinterpret_cast<const unsigned char *>(words.data()), bytes, stored.begin());
  const unsigned char *at = stored.data();
  Decoded d;
  d.pixels.resize(n);
  if (!DecodeRuns(at, stored.data() + bytes, reading, d.pixels.data(), n, unit))
    return std::nullopt;
  d.wordsUsed = std::size_t(at - stored.data()) / 4;
  return d;
}

std::vector<VectorUnit> Units() {
  std::vector<VectorUnit> units;
  for (const VectorUnit unit : {VectorUnit::Plain, VectorUnit::Sse2, VectorUnit::Avx2})
    if (VectorUnitAvailable(unit))
      units.push_back(unit);
  return units;
}

// What streams are made of: literals, among them the two that read as
// Transparent; runs of two in the writer's form, one of them with a value
// that looks like a control word; longer runs, Transparent runs, and control
// words with further bits, which the two readings take apart.
const Words Pieces[] = {
    {0x00123456},
    {Transparent},
    {0x80010000},
    {RunControl, 0x00ABCDEF},
    {RunControl, 0xC0000000},
    {RunControl | 1, 0x00445566},
    {RunControl | 7, 0x40778899},
    {RunControl | 15, 0x00010203},
    {RunControl | 0xFF, 0x00FF00FF},
    {RunControl | RunTransparentBit},
    {RunControl | RunTransparentBit | 7},
    {RunControl | 0x200001, 0x00102030},
    {RunControl | 0x102, 0x00000011, 0x00000022},
    {RunControl | RunPatternWordBit | 0x503},
    {RunControl | RunTransparentBit | 0x200000},
};

} // namespace

TEST(RunDecoder, EveryUnitReadsAsTheEncodingDoesAtEveryEnd) {
  const std::vector<VectorUnit> units = Units();
  // Stretches of the pieces that go eight words at a time: literals of their
  // own number each, so that neighbours differ, or runs of two.
  const Words stretchPieces[] = {{0x00010000}, {Transparent}, Pieces[3], Pieces[4]};
  for (const Words &stretch : stretchPieces)
    for (std::size_t length = 0; length < 10; ++length)
      for (const Words &after : Pieces)
        for (const Words &rest : Pieces)
          for (const std::uint32_t lead : {0u, 3u}) {
            // `lead` literals, `length` times the stretch's piece, another
            // piece, then a third over and over, enough for the largest view.
            Words words;
            for (std::uint32_t k = 0; k < lead; ++k)
              words.push_back(0x00020000u + k);
            for (std::uint32_t k = 0; k < length; ++k)
              for (const std::uint32_t word : stretch)
                words.push_back(stretch.size() == 1 && word == 0x00010000 ? word + k : word);
            words.insert(words.end(), after.begin(), after.end());
            while (words.size() < 90)
              words.insert(words.end(), rest.begin(), rest.end());
            for (const RunReading reading : {RunReading::Plain, RunReading::Extended})
              for (const std::size_t n : {1, 8, 9, 17, 64}) {
                const std::optional<Decoded> whole = ReadWordByWord(words, n, reading);
                ASSERT_TRUE(whole);
                // The bytes end a few words after the view's, right after
                // them, or a few bytes into or before its last words.
                const std::ptrdiff_t used = 4 * std::ptrdiff_t(whole->wordsUsed);
                for (const std::ptrdiff_t offset : {12, 0, -1, -4, -5}) {
                  const auto kept = std::size_t(std::clamp<std::ptrdiff_t>(
                      used + offset, 0, 4 * std::ptrdiff_t(words.size())));
                  const Words shorter(words.begin(), words.begin() + std::ptrdiff_t(kept / 4));
                  const std::optional<Decoded> expected = ReadWordByWord(shorter, n, reading);
                  for (const VectorUnit unit : units)
                    ASSERT_EQ(Decode(words, kept, n, reading, unit), expected)
                        << "lead " << lead << ", length " << length << ", view " << n << ", bytes "
                        << kept << ", reading " << int(reading) << ", unit " << int(unit)
                        << std::hex << ", stretch " << stretch[0] << ", then " << after[0] << ", "
                        << rest[0] << "...";
                }
              }
          }
}
