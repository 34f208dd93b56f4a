#include "core/scaling/scale_down.h"

#include <utility>

namespace kwy {

namespace {

int Blocks(int size, int factor) { return (size + factor - 1) / factor; }

// The most frequent of a block's words, the first one met on a tie. A block
// holds at most 16 words, so counting each against the others is plenty.
PixelWord MostFrequent(const PixelWord *words, int count) {
  PixelWord best = words[0];
  int bestCount = 0;
  for (int i = 0; i < count; ++i) {
    int n = 0;
    for (int j = 0; j < count; ++j)
      n += words[j] == words[i] ? 1 : 0;
    if (n > bestCount) {
      best = words[i];
      bestCount = n;
    }
  }
  return best;
}

} // namespace

PixelGrid ScaleDownMajority(const PixelGrid &in, int factor) {
  PixelGrid out(Blocks(in.width, factor), Blocks(in.height, factor));
  std::vector<PixelWord> block;
  for (int by = 0; by < out.height; ++by)
    for (int bx = 0; bx < out.width; ++bx) {
      block.clear();
      for (int y = by * factor; y < std::min((by + 1) * factor, in.height); ++y)
        for (int x = bx * factor; x < std::min((bx + 1) * factor, in.width); ++x)
          block.push_back(in.At(x, y));
      out.Set(bx, by, MostFrequent(block.data(), int(block.size())));
    }
  return out;
}

PixelGrid ScaleDownTopLeft(const PixelGrid &in, int factor) {
  PixelGrid out(Blocks(in.width, factor), Blocks(in.height, factor));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.Set(x, y, in.At(x * factor, y * factor));
  return out;
}

} // namespace kwy
