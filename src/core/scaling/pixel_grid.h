#pragma once

#include "core/model/pixel_word.h"

#include <cstddef>
#include <vector>

namespace kwy {

// A rectangle of pixel words, row by row, for the scalers. Reading outside it
// gives Transparent: the scalers treat a view's surroundings as empty, so an
// outline at the edge is smoothed as it is next to Transparent inside.
struct PixelGrid {
  int width = 0;
  int height = 0;
  std::vector<PixelWord> words; // width * height

  PixelGrid() = default;
  PixelGrid(int w, int h, PixelWord fill = Transparent)
      : width(w), height(h), words(std::size_t(w) * std::size_t(h), fill) {}

  PixelWord At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
      return Transparent;
    return words[std::size_t(x) + std::size_t(y) * std::size_t(width)];
  }
  void Set(int x, int y, PixelWord word) {
    words[std::size_t(x) + std::size_t(y) * std::size_t(width)] = word;
  }
  bool operator==(const PixelGrid &) const = default;
};

} // namespace kwy
