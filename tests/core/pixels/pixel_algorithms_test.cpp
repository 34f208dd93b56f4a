/*
 * Small pictures written as text are run through the pixel operations and read back as text.
 * Canvas turns the rows into words and lends them out as a view, the operation changes these words
 * in place, and Row shows the outcome. Rectangles include both of their corners, so a selection
 * from 0 to 2 is three columns wide. The later tests cover how selection corners become a
 * rectangle, the byte layout of an image block, and the comparison of two views.
 */
#include "core/clipboard/image_block.h"
#include "core/pixels/fill_rect.h"
#include "core/pixels/flood_fill.h"
#include "core/pixels/replace_word.h"
#include "core/pixels/selection.h"
#include "core/pixels/transform.h"
#include "core/pixels/view_difference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace kwy;

namespace {

// A small buffer drawn from a picture: '.' transparent, letters colours.
struct Canvas {
  int width;
  int height;
  std::vector<PixelWord> words;

  // The width is that of the first row, so there must be at least one row and none may be shorter,
  // or the loop would read past its end.
  explicit Canvas(std::initializer_list<const char *> rows)
      : width(int(std::strlen(*rows.begin()))), height(int(rows.size())) {
    for (const char *row : rows)
      for (int x = 0; x < width; ++x)
        words.push_back(row[x] == '.' ? Transparent : PixelWord(row[x]));
  }
  // The view points into words: it is valid only while the canvas lives, and a copied canvas has
  // words of its own.
  ViewPixels View() { return {words.data(), width, height}; }
  std::string Row(int y) const {
    std::string s;
    for (int x = 0; x < width; ++x) {
      const PixelWord w = words[std::size_t(x + y * width)];
      // Only the low byte survives here, so a test that depends on the upper bits has to compare
      // the words themselves.
      s += w == Transparent ? '.' : char(w);
    }
    return s;
  }
  PixelRect All() const { return {0, 0, width - 1, height - 1}; }
};

} // namespace

TEST(FloodFill, FourConnectedInsideTheBounds) {
  Canvas c({"..a..", ".a.a.", "a...a", ".a.a.", "..a.."});
  FloodFill(c.View(), c.All(), 2, 2, 'x');
  EXPECT_EQ(c.Row(1), ".axa.");
  EXPECT_EQ(c.Row(2), "axxxa");
  EXPECT_EQ(c.Row(3), ".axa.");
  EXPECT_EQ(c.Row(0), "..a.."); // diagonal gaps do not connect the corners
}

TEST(FloodFill, StopsAtTheSelectionAndIgnoresSameWordAndOutsideSeeds) {
  Canvas c({"......", "......", "......"});
  // The bounds span columns 1 to 3 and rows 0 to 1, so 6 of the 18 equal cells are filled.
  FloodFill(c.View(), {1, 0, 3, 1}, 2, 1, 'x');
  EXPECT_EQ(c.Row(0), ".xxx..");
  EXPECT_EQ(c.Row(1), ".xxx..");
  EXPECT_EQ(c.Row(2), "......");

  Canvas same({"..", ".."});
  // When the new word equals the one under the seed, there is nothing to change; a fill that tells
  // visited cells by their word alone would never finish here.
  FloodFill(same.View(), same.All(), 0, 0, Transparent);
  EXPECT_EQ(same.Row(0), "..");
  FloodFill(same.View(), {1, 1, 1, 1}, 0, 0, 'x'); // seed outside the bounds
  EXPECT_EQ(same.Row(0), "..");
}

TEST(FloodFill, AllThirtyTwoBitsDecide) {
  std::vector<PixelWord> words = {0x00112233, 0x60112233, 0x00112233};
  // The middle word differs from the seed in its top byte only. It stops the fill, so the third
  // word, though equal to the seed, is not reached.
  FloodFill({words.data(), 3, 1}, {0, 0, 2, 0}, 0, 0, 0x00FFFFFF);
  EXPECT_EQ(words, (std::vector<PixelWord>{0x00FFFFFF, 0x60112233, 0x00112233}));
}

TEST(FloodFill, SpiralNeedsManySeeds) {
  Canvas c({"..........", ".########.", ".#......#.", ".#.####.#.", ".#.#..#.#.", ".#.#.##.#.",
            ".#.#....#.", ".#.######.", ".#........", ".#########"});
  // The path winds from the centre out to the border, turning many times. It connects all the
  // dots, so none may be left in any row.
  FloodFill(c.View(), c.All(), 4, 4, 'o');
  for (int y = 0; y < c.height; ++y)
    EXPECT_EQ(c.Row(y).find('.'), std::string::npos) << y << " " << c.Row(y);
}

TEST(PixelOps, ReplaceAndFillRect) {
  Canvas c({"ab.a", "a..b"});
  ReplaceWord(c.View(), c.All(), 'a', 'z');
  EXPECT_EQ(c.Row(0), "zb.z");
  EXPECT_EQ(c.Row(1), "z..b");
  // The corners are given in reverse; Spanning puts them in order, which gives columns 1 to 3 and
  // rows 0 to 1.
  FillRect(c.View(), PixelRect::Spanning(3, 1, 1, 0), 'r');
  EXPECT_EQ(c.Row(0), "zrrr");
  EXPECT_EQ(c.Row(1), "zrrr");
  FillRect(c.View(), {2, 1, 10, 10}, 'q'); // clipped to the buffer
  EXPECT_EQ(c.Row(1), "zrqq");
}

TEST(PixelOps, Transforms) {
  Canvas c({"abc.", "def.", "...."});
  // The selection is smaller than the canvas, so the dots in column 3 show that nothing outside it
  // moves.
  const PixelRect sel{0, 0, 2, 1};
  Transform(c.View(), sel, TransformKind::MirrorHorizontal);
  EXPECT_EQ(c.Row(0), "cba.");
  // Each transform undoes itself when applied twice, which puts the picture back for the next one.
  Transform(c.View(), sel, TransformKind::MirrorHorizontal);
  Transform(c.View(), sel, TransformKind::MirrorVertical);
  EXPECT_EQ(c.Row(0), "def.");
  EXPECT_EQ(c.Row(1), "abc.");
  Transform(c.View(), sel, TransformKind::MirrorVertical);
  // Rotate is a half turn: 'a' goes from (0, 0) to (2, 1).
  Transform(c.View(), sel, TransformKind::Rotate);
  EXPECT_EQ(c.Row(0), "fed.");
  EXPECT_EQ(c.Row(1), "cba.");
  Transform(c.View(), sel, TransformKind::Rotate);
  EXPECT_EQ(c.Row(0), "abc.");

  Canvas column({"a", "b", "c"});
  Canvas rotated = column;
  Transform(column.View(), column.All(), TransformKind::MirrorHorizontal);
  EXPECT_EQ(column.words, rotated.words); // one column: nothing moves
  Transform(rotated.View(), rotated.All(), TransformKind::Rotate);
  Transform(column.View(), column.All(), TransformKind::MirrorVertical);
  EXPECT_EQ(column.words, rotated.words); // 1 x n: rotate equals mirror vertical
}

TEST(Selection, ExistsOnlyInOneBoxAndIsClipped) {
  // The first two values name the box of each corner. They differ here, so there is no selection
  // until both are 0.
  SelectionCorners s{0, 2, 1, 1, 5, 5};
  EXPECT_FALSE(s.Rect(16, 16));
  s.SelBox2 = 0;
  EXPECT_EQ(*s.Rect(16, 16), (PixelRect{1, 1, 5, 5}));
  s.x1 = 20;
  // The corners now span columns 5 to 20; the order is put right and the end is cut to 15, the
  // last column of 16.
  EXPECT_EQ(*s.Rect(16, 16), (PixelRect{5, 1, 15, 5}));
  EXPECT_FALSE(SelectionCorners().Rect(16, 16));
}

TEST(ImageBlock, LayoutRoundTripAndClippedPaste) {
  Canvas c({"abc", "def"});
  const QByteArray block = WriteImageBlock(c.View(), c.All());
  // Two sizes of 2 bytes, low byte first, then 4 bytes for each of the 6 pixels: 4 + 6 * 4 = 28.
  ASSERT_EQ(block.size(), 28);
  EXPECT_EQ(block.left(4), QByteArray("\x03\x00\x02\x00", 4));
  // Words run row by row from the top, so this pixel has index 1 * 3 + 1 = 4.
  EXPECT_EQ(block.mid(4 + 4 * 4, 4), QByteArray("e\0\0\0", 4)); // column 1, row 1

  const auto image = ReadImageBlock(block);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->At(2, 1), PixelWord('f'));
  EXPECT_FALSE(ReadImageBlock(block.left(27)));
  // The header claims 65535 x 65535 pixels and none follow, so the size has to be checked against
  // the bytes at hand.
  EXPECT_FALSE(ReadImageBlock(QByteArray("\xFF\xFF\xFF\xFF", 4)));
  EXPECT_FALSE(ReadImageBlock(QByteArray("\x01", 1)));

  // A 10 x 10 picture pasted 4 columns before the right edge keeps 4 columns.
  ImageBlock big{10, 10, std::vector<PixelWord>(100, 'p')};
  Canvas target({"..........", "..........", ".........."});
  // The paste begins at column 6, row 1. Of the picture's 10 rows only the first two find room.
  PasteImage(target.View(), target.width - 4, 1, big);
  EXPECT_EQ(target.Row(0), "..........");
  EXPECT_EQ(target.Row(1), "......pppp");
  EXPECT_EQ(target.Row(2), "......pppp");
}

TEST(ViewDifference, CountsTheDifferingWordsAndTheRectangleThatHoldsThem) {
  Canvas before({"....", "abab", "...."});
  struct {
    Canvas after;
    int count;
    // The smallest rectangle around all differences: changes at (0, 1) and (2, 2) give 0, 1, 2, 2.
    // Without a difference it stays the default one.
    PixelRect bounds;
  } cases[] = {
      {Canvas({"....", "abab", "...."}), 0, PixelRect{}},
      {Canvas({"...x", "abab", "...."}), 1, PixelRect{3, 0, 3, 0}},
      {Canvas({"....", "xbab", "..x."}), 2, PixelRect{0, 1, 2, 2}},
      {Canvas({"x...", "abab", "...x"}), 2, PixelRect{0, 0, 3, 2}},
      // Every bit of a word counts.
      {Canvas({"....", "abaB", "...."}), 1, PixelRect{3, 1, 3, 1}},
  };
  for (auto &c : cases) {
    // The callback gets the place of each differing word, so there must be as many places as the
    // count says.
    std::vector<std::pair<int, int>> places;
    const ViewDifference d = DifferenceOf(before.View(), c.after.View(),
                                          [&](int x, int y) { places.emplace_back(x, y); });
    EXPECT_EQ(d.count, c.count) << c.after.Row(0) << c.after.Row(1) << c.after.Row(2);
    EXPECT_EQ(d.bounds, c.bounds) << c.after.Row(0) << c.after.Row(1) << c.after.Row(2);
    EXPECT_EQ(int(places.size()), c.count);
  }
}
