#pragma once

// The run encoding read word by word, as its description reads, with nothing
// of the decoder's: what the decoder is checked against (the codec tests and
// the codec fuzz target).
#include "core/codec/run_codec.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kwy::test {

// The pixels of one view and the words used for them.
struct RunReadingResult {
  std::vector<PixelWord> pixels;
  std::size_t wordsUsed = 0;
  bool operator==(const RunReadingResult &) const = default;
};

// The `n` pixels of one view at the start of `words`; nothing when the words
// end first.
inline std::optional<RunReadingResult> ReadRunsWordByWord(std::span<const std::uint32_t> words,
                                                          std::size_t n, RunReading reading) {
  RunReadingResult d;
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

} // namespace kwy::test
