/*
 * Checks the pixel scalers on small grids first, then on the layers of a vehicle. Grid builds
 * input from rows of letters and Text turns a result back into letters, so expected pictures can
 * be compared as strings. Where no picture is spelled out, random grids from fixed seeds check
 * properties, such as scaling up and down again giving the input back. The vehicle tests run
 * ScaleLayer on a freshly set up vehicle and read its views as grids, to compare them with the
 * grid scalers or to see that a refusal changed nothing.
 */
#include "core/scaling/layer_scaling.h"
#include "core/scaling/scale2x.h"
#include "core/scaling/scale3x.h"
#include "core/scaling/scale_down.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using namespace kwy;

namespace {

constexpr PixelWord T = Transparent;
constexpr PixelWord A = MakePixelWord(ColorNormal, 0x102030);
constexpr PixelWord B = MakePixelWord(ColorLampRed, 0x102030); // A's colour, another type
constexpr PixelWord C = MakePixelWord(ColorLight, 0xFFFFFF);
constexpr PixelWord D = HalfTransparent;

// A grid from rows of letters: '.' Transparent, 'A' 'B' 'C' 'D' the words above.
PixelGrid Grid(std::initializer_list<const char *> rows) {
  // The first row sets the width, so there must be at least one row and none may be shorter than
  // the first.
  const int w = int(std::string(*rows.begin()).size());
  PixelGrid g(w, int(rows.size()));
  int y = 0;
  for (const char *row : rows) {
    for (int x = 0; x < w; ++x)
      g.Set(x, y,
            row[x] == 'A'   ? A
            : row[x] == 'B' ? B
            : row[x] == 'C' ? C
            : row[x] == 'D' ? D
                            : T);
    ++y;
  }
  return g;
}

// The reverse of Grid. Each row ends in a newline, the last one too, so expected strings need it
// as well. A word that is none of the five shows as '?', which no expected text contains.
std::string Text(const PixelGrid &g) {
  std::string s;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const PixelWord w = g.At(x, y);
      s += w == A ? 'A' : w == B ? 'B' : w == C ? 'C' : w == D ? 'D' : w == T ? '.' : '?';
    }
    s += '\n';
  }
  return s;
}

// With only five words to draw from, neighbours often agree, and that is what makes the smoothing
// rules act. The generator is passed by reference so that each call continues its sequence instead
// of repeating a grid.
PixelGrid RandomGrid(std::mt19937 &random, int w, int h) {
  static constexpr PixelWord words[] = {T, A, B, C, D};
  PixelGrid g(w, h);
  for (PixelWord &word : g.words)
    word = words[random() % 5];
  return g;
}

} // namespace

TEST(Scale2x, EachCornerTakesTheNeighboursThatAgree) {
  struct Case {
    const char *name;
    PixelGrid in;
    const char *out; // the centre pixel's four
  };
  const Case cases[] = {
      {"left and above agree", Grid({".A.", "ACB", ".D."}), "AC\nCC\n"},
      {"above and right agree", Grid({".A.", "BCA", ".D."}), "CA\nCC\n"},
      {"left and below agree", Grid({".B.", "ACD", ".A."}), "CC\nAC\n"},
      {"below and right agree", Grid({".B.", "DCA", ".A."}), "CC\nCA\n"},
      {"above equals below: no change", Grid({".A.", "ACB", ".A."}), "CC\nCC\n"},
      {"left equals right: no change", Grid({".A.", "ACA", ".B."}), "CC\nCC\n"},
  };
  for (const Case &c : cases) {
    const PixelGrid out = Scale2x(c.in);
    // The centre of a 3 by 3 grid is pixel (1, 1), so its four output pixels start at (2, 2). In
    // the first case left and above are both A, while right is B and below is D, so only the top
    // left one turns from C to A.
    PixelGrid centre(2, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        centre.Set(x, y, out.At(2 + x, 2 + y));
    EXPECT_EQ(Text(centre), c.out) << c.name;
  }
}

TEST(Scale2x, SmoothsADiagonalAndKeepsALonePixelSquare) {
  EXPECT_EQ(Text(Scale2x(Grid({"A..", ".A.", "..A"}))), "AA....\n"
                                                        "AAA...\n"
                                                        ".AAA..\n"
                                                        "..AAA.\n"
                                                        "...AAA\n"
                                                        "....AA\n");
  // All four neighbours of C are Transparent; above equals below and left equals right, so no
  // corner is rounded.
  EXPECT_EQ(Text(Scale2x(Grid({"...", ".C.", "..."}))), "......\n"
                                                        "......\n"
                                                        "..CC..\n"
                                                        "..CC..\n"
                                                        "......\n"
                                                        "......\n");
  // At the edge the outside counts as Transparent: the outer corner is
  // rounded off as the inner one is.
  EXPECT_EQ(Text(Scale2x(Grid({"AA", "A."}))), ".AAA\nAAAA\nAAA.\nAA..\n");
}

TEST(Scale3x, KeepsALonePixelSquareAndSmoothsADiagonal) {
  EXPECT_EQ(Text(Scale3x(Grid({".C."}))), "...CCC...\n...CCC...\n...CCC...\n");
  // Where the two A pixels touch, each Transparent pixel beside them gets a single A in the corner
  // facing them: at (3, 2) for the upper right one and at (2, 3) for the lower left one.
  EXPECT_EQ(Text(Scale3x(Grid({"A.", ".A"}))), "AAA...\n"
                                               "AAA...\n"
                                               "AAAA..\n"
                                               "..AAAA\n"
                                               "...AAA\n"
                                               "...AAA\n");
}

// Whole words are compared, so a result joining the colour of one pixel to the type of another
// would fail. Transparent is allowed even when the input lacks it, because the outside of the grid
// counts as Transparent and can be drawn into a corner.
TEST(Scalers, UseOnlyWordsOfTheInputTypesIncluded) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    // Sides run from 1 to 9, so the scale-down calls also meet blocks cut off by the edge.
    const PixelGrid in = RandomGrid(random, 1 + int(random() % 9), 1 + int(random() % 9));
    const std::set<PixelWord> words(in.words.begin(), in.words.end());
    for (const PixelGrid &out : {Scale2x(in), Scale3x(in), ScaleGrid(in, 4, ScaleMethod::Smooth),
                                 ScaleDownMajority(in, 2), ScaleDownTopLeft(in, 4)})
      for (const PixelWord w : out.words)
        ASSERT_TRUE(words.count(w) || w == T) << std::hex << w;
  }
}

TEST(Scalers, FourTimesIsTwiceTwice) {
  std::mt19937 random(11);
  const PixelGrid in = RandomGrid(random, 7, 5);
  EXPECT_EQ(ScaleGrid(in, 4, ScaleMethod::Smooth), Scale2x(Scale2x(in)));
}

TEST(Scalers, DownAfterUpGivesTheOriginalBack) {
  struct Case {
    ScaleMethod up, down;
  };
  // Smooth with TopLeft is left out because it does not restore the input: {"AA", "A."} smoothed
  // has Transparent at (0, 0), where the original has A. Majority does restore it: at factor 2
  // smoothing changes at most two opposite corners of a block, to two different words, so the
  // original word still leads with two of four.
  const Case cases[] = {{ScaleMethod::Doubled, ScaleMethod::TopLeft},
                        {ScaleMethod::Doubled, ScaleMethod::Majority},
                        {ScaleMethod::Smooth, ScaleMethod::Majority}};
  std::mt19937 random(3);
  for (int round = 0; round < 200; ++round) {
    const PixelGrid in = RandomGrid(random, 1 + int(random() % 12), 1 + int(random() % 12));
    for (const Case &c : cases)
      for (const int factor : {2, 4})
        ASSERT_EQ(ScaleGrid(ScaleGrid(in, factor, c.up), factor, c.down), in)
            << Text(in) << "factor " << factor << " up " << int(c.up);
  }
}

TEST(ScaleDownMajority, MostFrequentWordWithTiesToTheTopLeft) {
  struct Case {
    const char *block; // two rows of two
    PixelWord expected;
  };
  // Transparent counts like any other word: "A.B." gives T, which occurs twice, although A is at
  // the top left. Position decides only a tie: "ABBA" has two of each and gives A, "BAAB" gives B.
  const Case cases[] = {
      {"AAAB", A}, {"BAAA", A}, {"ABBA", A}, {"BAAB", B}, {"..A.", T},
      {".A.B", T}, {"A.B.", T}, {"AB.C", A}, {"ABCD", A}, {"DCBA", D},
  };
  for (const Case &c : cases) {
    const std::string s = c.block;
    // The temporary strings live until the end of this full declaration, so the pointers stay
    // valid while Grid reads them.
    const PixelGrid in = Grid({s.substr(0, 2).c_str(), s.substr(2, 2).c_str()});
    EXPECT_EQ(ScaleDownMajority(in, 2).At(0, 0), c.expected) << c.block;
  }
  // A block cut off by the edge counts only its pixels inside.
  EXPECT_EQ(Text(ScaleDownMajority(Grid({"AAB", "AAB"}), 2)), "AB\n");
}

class LayerScalingTest : public ::testing::Test {
protected:
  void SetUp() override {
    v.Length = 8;
    v.SideHeight[LayerNormal] = 4;
    v.Width[LayerNormal] = 4;
    v.FrontHeight[LayerNormal] = 4;
    // The left side: a diagonal from the top left of its extent.
    const ViewPixels left = v.ViewBuffer(1, LayerNormal);
    // The side height is 4, so the extent is the last four rows of the buffer; row `top` here is
    // row 0 of the grid ViewGrid returns.
    const int top = left.height - 4;
    for (int i = 0; i < 4; ++i)
      left.At(i, top + i) = A;
    v.CreateLayer(LayerZoom2);
    // Cleared so that a flag found set later can only come from the scaling under test.
    v.ZoomModified[LayerZoom2] = false;
  }
  TVehicle v;
};

TEST_F(LayerScalingTest, RedrawsTheZoomLayerFromTheNormalScale) {
  // The view mask has one bit per view; 1u << 1 picks view 1, the one SetUp drew.
  ASSERT_EQ(ScaleLayer(v, LayerNormal, LayerZoom2, ScaleMethod::Smooth, 1u << 1),
            LayerScaleProblem::None);
  EXPECT_EQ(ViewGrid(v, 1, LayerZoom2), Scale2x(ViewGrid(v, 1, LayerNormal)));
  // Side views keep their extent in the bottom rows of the buffer.
  const ConstViewPixels zoomed = std::as_const(v).ViewBuffer(1, LayerZoom2);
  // Four rows at normal scale become eight, so the diagonal's first pixel lies eight rows above
  // the buffer's end.
  EXPECT_EQ(zoomed.At(0, zoomed.height - 8), A);
  EXPECT_TRUE(v.ZoomModified[LayerZoom2]);
  // Back down: the normal layer is what it was.
  const PixelGrid normal = ViewGrid(v, 1, LayerNormal);
  ASSERT_EQ(ScaleLayer(v, LayerZoom2, LayerNormal, ScaleMethod::Majority, 0xFFFF),
            LayerScaleProblem::None);
  EXPECT_EQ(ViewGrid(v, 1, LayerNormal), normal);
}

TEST_F(LayerScalingTest, OnlyTheAreaGiven) {
  ScaleLayer(v, LayerNormal, LayerZoom2, ScaleMethod::Doubled, 1u << 1, PixelRect{0, 0, 1, 1});
  const PixelGrid zoomed = ViewGrid(v, 1, LayerZoom2);
  EXPECT_EQ(zoomed.At(0, 0), A);
  // The diagonal also has A at (1, 1), so doubling the whole view would have put A here.
  EXPECT_EQ(zoomed.At(2, 2), T); // outside the area: as it was
}

TEST_F(LayerScalingTest, RefusesAndChangesNothing) {
  TVehicle changed = v;
  // Twice the normal side height of 4 is 8, so 9 no longer matches. Only the copy is altered,
  // since the checks on v below need matching sizes to reach their own reasons.
  changed.SideHeight[LayerZoom2] = 9;
  const PixelGrid before = ViewGrid(changed, 1, LayerZoom2);
  EXPECT_EQ(ScaleLayer(changed, LayerNormal, LayerZoom2, ScaleMethod::Smooth, 0xFFFF),
            LayerScaleProblem::SizesDiffer);
  EXPECT_EQ(ViewGrid(changed, 1, LayerZoom2), before);
  EXPECT_FALSE(changed.ZoomModified[LayerZoom2]);
  // Majority only shrinks, while going from normal to zoom 2 enlarges.
  EXPECT_EQ(CheckLayerScaling(v, LayerNormal, LayerZoom2, ScaleMethod::Majority),
            LayerScaleProblem::WrongDirection);
  // SetUp creates only the zoom 2 layer, so zoom 4 does not exist.
  EXPECT_EQ(CheckLayerScaling(v, LayerNormal, LayerZoom4, ScaleMethod::Smooth),
            LayerScaleProblem::LayerMissing);
  EXPECT_EQ(CheckLayerScaling(v, LayerNormal, LayerNormal, ScaleMethod::Smooth),
            LayerScaleProblem::SameLayer);
}
