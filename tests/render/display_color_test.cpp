#include "render/display_color.h"

#include "reference_painting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kwy;

namespace {

constexpr QRgb Rgb(int r, int g, int b) { return 0xFF000000u | QRgb(r << 16 | g << 8 | b); }

} // namespace

TEST(DisplayColor, EveryColourTypeInEveryNightMode) {
  // Own colour (red 0x99, green 0x66, blue 0x33; red in the word's low byte)
  // and its night grey (153 + 102 + 51) >> 3 = 38.
  const PixelWord rgb = 0x00336699;
  const QRgb own = Rgb(0x99, 0x66, 0x33);
  const QRgb grey = Rgb(38, 38, 38);
  const QRgb yellow = Rgb(176, 144, 0);
  const QRgb neon = Rgb(160, 172, 156);
  struct Case {
    PixelWord word;
    QRgb daylight, night0, night01, night012;
  };
  const Case cases[] = {
      {Transparent, Rgb(0, 112, 0), Rgb(0, 112, 0), Rgb(0, 112, 0), Rgb(0, 112, 0)},
      {HalfTransparent, Rgb(0, 50, 100), Rgb(0, 50, 100), Rgb(0, 50, 100), Rgb(0, 50, 100)},
      {rgb, own, grey, grey, grey},
      {0x40000000 | rgb, own, own, own, own},
      {0x50000000 | rgb, own, Rgb(252, 252, 168), Rgb(252, 252, 168), Rgb(252, 252, 168)},
      {0x51000000 | rgb, own, Rgb(252, 48, 20), Rgb(252, 48, 20), Rgb(252, 48, 20)},
      {0x60000000 | rgb, own, yellow, yellow, yellow},
      {0x61000000 | rgb, own, grey, yellow, yellow},
      {0x62000000 | rgb, own, grey, grey, yellow},
      {0x64000000 | rgb, own, neon, neon, neon},
      {0x65000000 | rgb, own, grey, neon, neon},
      {0x66000000 | rgb, own, grey, grey, neon},
      // Words without a type of their own count as Normal.
      {0x63000000 | rgb, own, grey, grey, grey},
      {0x41000000 | rgb, own, grey, grey, grey},
      {0x80000002, Rgb(2, 0, 0), Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(0, 0, 0)},
      {0xC0000000 | rgb, own, grey, grey, grey},
      // White darkens to the brightest grey.
      {0x00FFFFFF, Rgb(255, 255, 255), Rgb(95, 95, 95), Rgb(95, 95, 95), Rgb(95, 95, 95)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.word);
    EXPECT_EQ(DisplayColor(c.word, NightMode::Daylight), c.daylight);
    EXPECT_EQ(DisplayColor(c.word, NightMode::Night0), c.night0);
    EXPECT_EQ(DisplayColor(c.word, NightMode::Night01), c.night01);
    EXPECT_EQ(DisplayColor(c.word, NightMode::Night012), c.night012);
    // The tests' own reference agrees.
    EXPECT_EQ(ReferenceColor(c.word, NightMode::Daylight), c.daylight);
    EXPECT_EQ(ReferenceColor(c.word, NightMode::Night0), c.night0);
    EXPECT_EQ(ReferenceColor(c.word, NightMode::Night01), c.night01);
    EXPECT_EQ(ReferenceColor(c.word, NightMode::Night012), c.night012);
  }
}

namespace {

constexpr PixelWord Plain = 0x00336699; // grey at night

// Rows of every kind of word beside words of other kinds; each as a run
// among plain words; and some alone at many places of a stretch of plain
// words, which is plain but for them.
std::vector<std::vector<PixelWord>> RowsOfEveryKind() {
  const std::vector<PixelWord> kinds = WordsOfEveryKind();
  std::vector<std::vector<PixelWord>> rows = {kinds};
  std::vector<PixelWord> runs;
  for (const PixelWord word : kinds) {
    runs.insert(runs.end(), 3, Plain);
    runs.insert(runs.end(), 17, word);
  }
  rows.push_back(runs);
  for (const PixelWord word : {0x40A0B0C0u, 0x62A0B0C0u, 0x66A0B0C0u, 0x80000002u, Transparent}) {
    std::vector<PixelWord> alone(2 * SameStretch, Plain);
    for (std::size_t at = 0; at < alone.size(); at += 7) {
      alone[at] = word;
      rows.push_back(alone);
      alone[at] = Plain;
    }
  }
  return rows;
}

std::vector<QRgb> ReferenceColors(const std::vector<PixelWord> &words, int count, NightMode mode) {
  std::vector<QRgb> colors;
  for (int i = 0; i < count; ++i)
    colors.push_back(ReferenceColor(words[std::size_t(i)], mode));
  return colors;
}

} // namespace

TEST(DisplayColors, GivesEachWordOfARowItsColour) {
  const auto rows = RowsOfEveryKind();
  for (int mode = 0; mode < NightModeCount; ++mode)
    for (const std::vector<PixelWord> &row : rows) {
      // The whole row, and the first words alone.
      std::vector<int> counts = {int(row.size())};
      for (int n = 0; n <= 20; ++n)
        counts.push_back(n);
      for (const int count : counts) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " count " << count);
        std::vector<QRgb> colors(std::size_t(count) + 1, 0xDEADBEEFu);
        DisplayColors(row.data(), colors.data(), count, NightMode(mode));
        EXPECT_EQ(colors.back(), 0xDEADBEEFu) << "written past the row";
        colors.pop_back();
        ASSERT_EQ(colors, ReferenceColors(row, count, NightMode(mode)));
      }
    }
}

TEST(DisplayColorsBelow, StretchesTheSameAsAboveAreCopiedAndOnlyThose) {
  // A row above of plain and window words and its colours; the row below
  // the same, but for one word of another colour anywhere, up to the last
  // word of a row that ends within a stretch.
  constexpr int Count = 2 * SameStretch + 13;
  std::vector<PixelWord> above(Count);
  for (int i = 0; i < Count; ++i)
    above[std::size_t(i)] = (i / 5) % 2 ? 0x60A0C0D0u : PixelWord(Plain + PixelWord(i));
  std::vector<int> changes = {-1}; // none
  for (int at = 0; at < Count; at += 9)
    changes.push_back(at);
  changes.push_back(Count - 1);
  for (const NightMode mode : {NightMode::Daylight, NightMode::Night01})
    for (const int at : changes) {
      SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " at " << at);
      const std::vector<QRgb> colorsAbove = ReferenceColors(above, Count, mode);
      std::vector<PixelWord> below = above;
      if (at >= 0)
        below[std::size_t(at)] = 0x00FF00FFu;
      std::vector<QRgb> colors(Count);
      DisplayColorsBelow(below.data(), above.data(), colorsAbove.data(), colors.data(), Count,
                         mode);
      ASSERT_EQ(colors, ReferenceColors(below, Count, mode));
    }
}
