#include "core/codec/word_blocks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kwy;

// Roofs at every scale and extent, whole blocks of four and tiles of sixteen
// or not: every word lands in its row and the rest of each row stays.
TEST(WordBlocks, ColumnsToRowsTransposesEverySizeAndLeavesTheRestOfTheRows) {
  constexpr PixelWord Untouched = 0xDEADBEEF;
  const struct {
    std::size_t width, height, stride;
  } cases[] = {{0, 0, 4},   {1, 1, 1},    {3, 5, 3},    {4, 4, 4},    {5, 3, 8},     {4, 17, 4},
               {17, 4, 20}, {16, 16, 16}, {15, 33, 64}, {33, 15, 40}, {40, 192, 64}, {64, 512, 64}};
  for (const auto &c : cases) {
    std::vector<PixelWord> columns(c.width * c.height);
    for (std::size_t k = 0; k < columns.size(); ++k)
      columns[k] = PixelWord(k);
    std::vector<PixelWord> rows(c.height * c.stride, Untouched);
    ColumnsToRows(columns.data(), c.width, c.height, rows.data(), c.stride);
    for (std::size_t y = 0; y < c.height; ++y)
      for (std::size_t x = 0; x < c.stride; ++x)
        ASSERT_EQ(rows[y * c.stride + x], x < c.width ? PixelWord(x * c.height + y) : Untouched)
            << c.width << " x " << c.height << " at " << x << "," << y;
  }
}
