/*
 * Expands stored words into one view's pixels, working on a local cursor that is handed back only
 * on success.
 */
#include "core/codec/run_decoder.h"

#include <algorithm>

namespace kwy {

bool DecodeRuns(const unsigned char *&at, const unsigned char *end, RunReading reading,
                PixelWord *out, std::size_t n) {
  const unsigned char *p = at;
  const bool extended = reading == RunReading::Extended;
  PixelWord *const outEnd = out + n;
  while (out < outEnd) {
    if (end - p < 4)
      return false;
    const std::uint32_t word = LoadWord(p);
    p += 4;
    if (!IsRunControl(word)) {
      *out++ = SwapRedBlue(word);
      continue;
    }
    // A run repeats a pattern: one pixel, but for the extended reading's
    // runs of several value words.
    const std::size_t repeats = (word & 0xFF) + 2;
    // In the extended reading m = 2 takes three value words, and 3 or more takes four.
    const std::uint32_t m = (word >> 8) & 0xFF;
    PixelWord pattern[4];
    std::size_t k = 1;
    if (word & RunTransparentBit) {
      pattern[0] = Transparent;
    } else if (extended && (word & RunPatternWordBit)) {
      pattern[0] = SwapRedBlue(0x80000100u + m);
    } else {
      k = extended ? std::min<std::size_t>(m + 1, 4) : 1;
      // Tested before any value is loaded, so a cut-off run places no pixel.
      if (std::size_t(end - p) < 4 * k)
        return false;
      for (std::size_t j = 0; j < k; ++j)
        pattern[j] = SwapRedBlue(LoadWord(p + 4 * j));
      p += 4 * k;
    }
    if (k == 1) {
      // With four pixels left, 0xC0000003 fills four of its five.
      out = std::fill_n(out, std::min(repeats, std::size_t(outEnd - out)), pattern[0]);
      continue;
    }
    for (std::size_t r = 0; r < repeats && out < outEnd; ++r)
      for (std::size_t j = 0; j < k && out < outEnd; ++j)
        *out++ = pattern[j];
  }
  // Reached only with the view full; a failed call leaves `at` unmoved, though `out` may be partly
  // written.
  at = p;
  return true;
}

} // namespace kwy
