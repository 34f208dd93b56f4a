/*
 * Expands the rectangles that DragCells produces into sets of single cells, so that the tests
 * compare shapes and not how they are split up. Changed is checked against a difference worked out
 * cell by cell from the two previews.
 */
#include "core/tools/drag_cells.h"

#include <gtest/gtest.h>

#include <set>

using namespace kwy;

namespace {

using Cells = std::set<std::pair<int, int>>;

// Both bounds are inclusive: {1, 1, 4, 3} gives 4 x 3 = 12 cells. A cell covered twice fails here,
// because the returned set alone would hide the overlap.
Cells Covered(const std::vector<PixelRect> &rects) {
  Cells cells;
  for (const PixelRect &r : rects)
    for (int y = r.yMin; y <= r.yMax; ++y)
      for (int x = r.xMin; x <= r.xMax; ++x)
        EXPECT_TRUE(cells.insert({x, y}).second) << "cell " << x << "," << y << " twice";
  return cells;
}

Cells Difference(const Cells &a, const Cells &b) {
  Cells d;
  for (const auto &c : a)
    if (!b.count(c))
      d.insert(c);
  for (const auto &c : b)
    if (!a.count(c))
      d.insert(c);
  return d;
}

} // namespace

TEST(DragCells, CoverTheCellsOfTheirLineOrRectangle) {
  // The line climbs 2 rows over 4 columns; the halfway rows 1.5 at x = 2 and 2.5 at x = 4 go to 2
  // and 3.
  EXPECT_EQ(Covered(DragCells::Line({1, 1}, {5, 3}).Rects()),
            (Cells{{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}}));
  EXPECT_EQ(Covered(DragCells::Line({2, 0}, {2, 0}).Rects()), (Cells{{2, 0}}));
  // Rows with the same span are one rectangle.
  EXPECT_EQ(DragCells::Rectangle({4, 3}, {1, 1}).Rects(), (std::vector<PixelRect>{{1, 1, 4, 3}}));
  EXPECT_TRUE(DragCells().Rects().empty());
}

TEST(DragCells, AChangeCoversTheCellsOnlyOnePreviewHasOrBothInAnotherColour) {
  const struct {
    const char *what;
    DragCells before, after;
    bool recoloured;
  } cases[] = {
      {"a line's end moves", DragCells::Line({0, 0}, {9, 3}), DragCells::Line({0, 0}, {10, 3}),
       false},
      {"a line turns", DragCells::Line({5, 5}, {9, 0}), DragCells::Line({5, 5}, {0, 9}), false},
      {"a rectangle grows", DragCells::Rectangle({1, 1}, {4, 4}),
       DragCells::Rectangle({1, 1}, {6, 5}), false},
      {"a rectangle shrinks past its start", DragCells::Rectangle({3, 3}, {8, 6}),
       DragCells::Rectangle({3, 3}, {0, 0}), false},
      {"the first preview", DragCells(), DragCells::Line({2, 2}, {4, 7}), false},
      {"the last preview", DragCells::Rectangle({2, 2}, {4, 7}), DragCells(), false},
      {"nothing moves", DragCells::Line({0, 0}, {3, 1}), DragCells::Line({0, 0}, {3, 1}), false},
      {"another colour", DragCells::Rectangle({1, 1}, {3, 3}), DragCells::Rectangle({2, 2}, {5, 5}),
       true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const Cells before = Covered(c.before.Rects());
    const Cells after = Covered(c.after.Rects());
    Cells expected = Difference(before, after);
    // A new colour also changes the cells both previews share, so the expected set becomes their
    // union: 9 + 16 - 4 shared = 21 cells in the last case.
    if (c.recoloured)
      for (const Cells *cells : {&before, &after})
        expected.insert(cells->begin(), cells->end());
    EXPECT_EQ(Covered(DragCells::Changed(c.before, 1, c.after, c.recoloured ? 2 : 1)), expected);
  }
}
