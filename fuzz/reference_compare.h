#pragma once

#include "core/codec/run_decoder.h"
#include "core/codec/view_scan.h"
#include "support/run_reference.h"

#include <vector>

namespace kwy::fuzz {

// Whether the decoder reads the run graphics at `bytes` as the word-by-word
// reading does, view by view for the present layer of `vehicle`: the same
// pixels, the same end, the same refusal. Each view's pixels are in a block
// of exactly their size, so that the sanitizers see a write past it.
inline bool DecodesAsTheReference(QByteArrayView bytes, const TVehicle &vehicle, int layer,
                                  RunReading reading) {
  if (!vehicle.LayerPresent(layer) || !vehicle.ExtentsFit(layer))
    return true;
  const LayerShape shape = vehicle.Shape(layer);
  std::vector<std::uint32_t> words(std::size_t(bytes.size()) / 4);
  const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
  for (std::size_t k = 0; k < words.size(); ++k)
    words[k] = LoadWord(begin + 4 * k);
  const auto *p = begin;
  for (int v = 0; v < ViewCount; ++v) {
    if (!(shape.views & (1u << v)))
      continue;
    const std::size_t n = ViewScan(shape, v, layer).Count();
    const std::size_t from = std::size_t(p - begin) / 4;
    const auto expected = test::ReadRunsWordByWord(std::span(words).subspan(from), n, reading);
    std::vector<PixelWord> pixels(n);
    const unsigned char *const view = p;
    if (DecodeRuns(p, begin + bytes.size(), reading, pixels.data(), n) != expected.has_value())
      return false;
    if (!expected)
      return true;
    if (std::size_t(p - view) != 4 * expected->wordsUsed || pixels != expected->pixels)
      return false;
  }
  return true;
}

} // namespace kwy::fuzz
