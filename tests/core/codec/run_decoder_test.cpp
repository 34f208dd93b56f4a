// The run decoder against a reading of the encoding word by word: the same
// pixels, the same end, the same refusal, for streams whose literals, runs
// and other control words meet the end of the view and the end of the bytes
// at many offsets.
// Bytes and pixels sit in vectors of exactly their size, so that a read or a
// write past either shows in the sanitizer build.
#include "core/codec/run_decoder.h"
#include "support/run_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace kwy;
using namespace kwy::test;

namespace {

using Words = std::vector<std::uint32_t>;

// `bytes` bytes of the words, in a block of exactly that size.
std::optional<RunReadingResult> Decode(const Words &words, std::size_t bytes, std::size_t n,
                                       RunReading reading) {
  std::vector<unsigned char> stored(bytes);
  std::copy_n(reinterpret_cast<const unsigned char *>(words.data()), bytes, stored.begin());
  const unsigned char *at = stored.data();
  RunReadingResult d;
  d.pixels.resize(n);
  if (!DecodeRuns(at, stored.data() + bytes, reading, d.pixels.data(), n))
    return std::nullopt;
  d.wordsUsed = std::size_t(at - stored.data()) / 4;
  return d;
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

TEST(RunDecoder, ReadsAsTheEncodingDoesAtEveryEnd) {
  // Stretches of one piece: literals of their own number each, so that
  // neighbours differ, or runs of two.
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
                const auto whole = ReadRunsWordByWord(words, n, reading);
                ASSERT_TRUE(whole);
                // The bytes end a few words after the view's, right after
                // them, or a few bytes into or before its last words.
                const std::ptrdiff_t used = 4 * std::ptrdiff_t(whole->wordsUsed);
                for (const std::ptrdiff_t offset : {12, 0, -1, -4, -5}) {
                  const auto kept = std::size_t(std::clamp<std::ptrdiff_t>(
                      used + offset, 0, 4 * std::ptrdiff_t(words.size())));
                  const Words shorter(words.begin(), words.begin() + std::ptrdiff_t(kept / 4));
                  const auto expected = ReadRunsWordByWord(shorter, n, reading);
                  ASSERT_EQ(Decode(words, kept, n, reading), expected)
                      << "lead " << lead << ", length " << length << ", view " << n << ", bytes "
                      << kept << ", reading " << int(reading) << std::hex << ", stretch "
                      << stretch[0] << ", then " << after[0] << ", " << rest[0] << "...";
                }
              }
          }
}
