/*
 * Checks how a pixel word combines a type code in its top byte with a color in the three lower
 * bytes. MakePixelWord and ColorTypeOf must be inverses for each type, and SwapRedBlue may touch
 * only the color.
 */
#include "core/model/pixel_word.h"

#include <gtest/gtest.h>

using namespace kwy;

TEST(PixelWord, SwapRedBlueExchangesOnlyRedAndBlue) {
  EXPECT_EQ(SwapRedBlue(0x00A0B0C0u), 0x00C0B0A0u);
  // The type code 61 stays on top while A0 and C0 change places around B0.
  EXPECT_EQ(SwapRedBlue(0x61A0B0C0u), 0x61C0B0A0u);
  EXPECT_EQ(SwapRedBlue(Transparent), Transparent);
  EXPECT_EQ(SwapRedBlue(HalfTransparent), HalfTransparent);
  for (PixelWord w : {0x00123456u, 0x40ABCDEFu, 0x80050100u, 0xC0FFFFFFu})
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(w)), w);
}

TEST(PixelWord, ColorTypeOfEveryCodeAndStrangers) {
  struct Case {
    PixelWord word;
    int type;
  } cases[] = {
      {0x00336699, ColorNormal},
      {Transparent, ColorTransparent},
      {HalfTransparent, ColorHalfTransparent},
      {0x40336699, ColorLight},
      {0x50336699, ColorLampWhite},
      {0x51336699, ColorLampRed},
      {0x60336699, ColorWindow0Yellow},
      {0x61336699, ColorWindow1Yellow},
      {0x62336699, ColorWindow2Yellow},
      {0x64336699, ColorWindow0Neon},
      {0x65336699, ColorWindow1Neon},
      {0x66336699, ColorWindow2Neon},
      // Top bytes without a type of their own count as Normal.
      {0x63336699, ColorNormal},
      {0x41336699, ColorNormal},
      {0x80000002, ColorNormal},
      {0x80050100, ColorNormal},
      {0xC0123456, ColorNormal},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ColorTypeOf(c.word), c.type) << std::hex << c.word;
}

TEST(PixelWord, MakePixelWordSetsTheTypeCode) {
  EXPECT_EQ(MakePixelWord(ColorWindow0Yellow, 0x00336699), 0x60336699u);
  // The type code 61 already in the color is dropped, not combined with the new one.
  EXPECT_EQ(MakePixelWord(ColorNormal, 0x61336699), 0x00336699u);
  // The transparent types are whole fixed words, so the color passed in is lost.
  EXPECT_EQ(MakePixelWord(ColorTransparent, 0x00336699), Transparent);
  EXPECT_EQ(MakePixelWord(ColorHalfTransparent, 0x00336699), HalfTransparent);
  // Needs the type constants to run from 0 to ColorTypeCount - 1 without a gap.
  for (int t = 0; t < ColorTypeCount; ++t)
    EXPECT_EQ(ColorTypeOf(MakePixelWord(t, 0x123456)), t);
}
