#include "render/display_color.h"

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
  }
}

TEST(DisplayColors, RowsGetTheColoursOfEachWord) {
  std::vector<PixelWord> words = {Transparent, HalfTransparent, 0x80000002, 0xFFFFFFFF};
  for (PixelWord code = 0; code < 256; ++code)
    for (const PixelWord rgb : {0x000000u, 0xFFFFFFu, 0x336699u, 0x0A0B0Cu})
      words.push_back(code << 24 | rgb);
  std::vector<QRgb> colors(words.size());
  for (int mode = 0; mode < NightModeCount; ++mode) {
    DisplayColors(words.data(), colors.data(), int(words.size()), NightMode(mode));
    for (std::size_t i = 0; i < words.size(); ++i)
      ASSERT_EQ(colors[i], DisplayColor(words[i], NightMode(mode)))
          << std::hex << words[i] << " mode " << mode;
  }
}
