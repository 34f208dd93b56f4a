/*
 * A line is checked as the list of cells it covers, first against cells worked out by hand and
 * then by properties that hold for any slope. Cells come in drawing order, both ends included.
 */
#include "core/pixels/line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace kwy;

TEST(LinePoints, CellsOfKnownLines) {
  struct Case {
    QPoint from, to;
    std::vector<QPoint> cells;
  };
  // The middle cell of the line to (2, 1) has row floor(0.5 + 0.5) = 1, that of the line to (2,
  // -1) has floor(-0.5 + 0.5) = 0.
  const Case cases[] = {
      // Rows from floor(1/3 + 0.5) = 0 and floor(2/3 + 0.5) = 1.
      {{0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {{3, 1}, {0, 0}, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      // Halves round upward, in both directions.
      {{0, 0}, {2, 1}, {{0, 0}, {1, 1}, {2, 1}}},
      {{0, 0}, {2, -1}, {{0, 0}, {1, 0}, {2, -1}}},
      {{5, 5}, {5, 5}, {{5, 5}}},
      {{2, 7}, {2, 4}, {{2, 7}, {2, 6}, {2, 5}, {2, 4}}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(LinePoints(c.from, c.to), c.cells) << c.from.x() << "," << c.from.y();
}

TEST(LinePoints, EveryLineRunsFromStartToEndWithoutGaps) {
  for (int dx = -6; dx <= 6; ++dx)
    for (int dy = -6; dy <= 6; ++dy) {
      const QPoint from(10, 20), to(10 + dx, 20 + dy);
      const std::vector<QPoint> cells = LinePoints(from, to);
      // The longer axis sets the count: dx = 3, dy = -5 gives 6 cells. With both zero the single
      // cell is start and end at once, and the step loop does not run.
      const int n = std::max(std::abs(dx), std::abs(dy));
      ASSERT_EQ(cells.size(), std::size_t(n + 1)) << dx << "," << dy;
      EXPECT_EQ(cells.front(), from);
      EXPECT_EQ(cells.back(), to);
      for (std::size_t i = 1; i < cells.size(); ++i) {
        const QPoint step = cells[i] - cells[i - 1];
        EXPECT_LE(std::abs(step.x()), 1);
        EXPECT_LE(std::abs(step.y()), 1);
        // The longer axis advances by one at every cell.
        EXPECT_EQ(std::max(std::abs(step.x()), std::abs(step.y())), 1) << dx << "," << dy;
      }
    }
}
