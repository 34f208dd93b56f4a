/*
 * Pins down two stored forms of a layer's graphics: the run coding, both written and read, and the
 * one-byte colour codes, which are only read here. Streams are spelled out by hand or made by the
 * writer, then decoded into a vehicle. They hold no sizes of their own, so the reading vehicle
 * needs the right sizes and flags before it reads. Views follow one another without marks, and one
 * miscounted pixel would shift all that comes after.
 */
#include "core/codec/legacy_codec.h"
#include "core/codec/run_codec.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <vector>

using namespace kwy;

namespace {

std::vector<std::uint32_t> Words(const QByteArray &bytes) {
  ByteReader in(bytes);
  std::vector<std::uint32_t> words;
  while (!in.AtEnd())
    words.push_back(in.U32());
  return words;
}

QByteArray Encode(const std::vector<std::uint32_t> &words) {
  ByteWriter out;
  for (auto w : words)
    out.U32(w);
  return out.Take();
}

std::vector<std::uint32_t> WriteNormal(const TVehicle &v) {
  ByteWriter out;
  WriteRunGraphics(out, v, LayerNormal);
  return Words(out.data());
}

// A vehicle whose normal layer holds only views 0 to 5, the smallest of sizes,
// so that tests can spell out the whole stream.
TVehicle Tiny() {
  // A roof is half as long as the side, so here it is 1 x 2, while sides and ends are 2 x 1. That
  // makes two pixels a view and twelve in all.
  TVehicle v;
  v.Length = 2;
  v.SideHeight[2] = 1;
  v.Width[2] = 2;
  v.FrontHeight[2] = 1;
  return v;
}

} // namespace

TEST(RunCodec, NewVehicleIsEightWords) {
  // The low byte of a run word is the count less two, so one run covers 2 to 256 pixels. A side of
  // 32 x 14 = 448 splits into 256 and 192, giving 0xFE and 0xBE; a roof of 16 x 8 gives 0x7E and
  // an end of 8 x 9 gives 0x46. Bit 16 marks a transparent run, which has no value word.
  const std::vector<std::uint32_t> expected = {0xC00100FE, 0xC00100BE, 0xC00100FE, 0xC00100BE,
                                               0xC001007E, 0xC0010046, 0xC001007E, 0xC0010046};
  EXPECT_EQ(WriteNormal(TVehicle()), expected);
}

TEST(RunCodec, RunsOfColourAndTheirLimits) {
  TVehicle v;
  ViewPixels side = v.ViewBuffer(0, LayerNormal);
  // Side view rows 0..13 of the buffer hold the extent (height 14): fill the
  // first 300 pixels of the scan with one colour.
  for (int k = 0; k < 300; ++k)
    side.At(k % 32, k / 32) = 0x00112233;
  const auto words = WriteNormal(v);
  ASSERT_GE(words.size(), 5u);
  EXPECT_EQ(words[0], 0xC00000FEu);
  EXPECT_EQ(words[1], 0x00332211u); // stored order
  // 300 pixels are 256 and 44, and 44 - 2 is 0x2A; the second run needs its colour word again.
  EXPECT_EQ(words[2], 0xC000002Au);
  EXPECT_EQ(words[3], 0x00332211u);
  EXPECT_EQ(words[4], 0xC0010092u); // the other 148 transparent pixels

  TVehicle two = Tiny();
  two.ViewBuffer(0, LayerNormal).At(0, 13) = 0x00ABCDEF;
  two.ViewBuffer(0, LayerNormal).At(1, 13) = 0x00ABCDEF;
  // Two equal pixels already make a run, though it takes as many words as two literals.
  EXPECT_EQ(WriteNormal(two)[0], 0xC0000000u);
  EXPECT_EQ(WriteNormal(two)[1], 0x00EFCDABu);
}

TEST(RunCodec, RoofsGoByColumnsAndSidesUseTheBottomRows) {
  TVehicle v;
  v.Length = 16; // roof 8 x 8
  v.SideHeight[2] = 9;
  ViewPixels roof = v.ViewBuffer(2, LayerNormal);
  for (int y = 0; y < 8; ++y)
    roof.At(0, y) = 0x00000100u + PixelWord(y); // column 0: distinct values
  // A height of 9 in the 14 rows puts the extent in rows 5 to 13.
  ViewPixels side = v.ViewBuffer(0, LayerNormal);
  side.At(0, 4) = 0x00777777; // above the extent: not stored
  side.At(0, 5) = 0x00888888; // first pixel of the extent
  const auto words = WriteNormal(v);
  // View 0: a literal, then 16 x 9 - 1 transparent pixels.
  EXPECT_EQ(words[0], 0x00888888u);
  EXPECT_EQ(words[1], 0xC001008Du);
  // View 1: 144 transparent; view 2 starts with column 0 top to bottom.
  EXPECT_EQ(words[2], 0xC001008Eu);
  // Going by rows would give the first of these values and then a run for the seven transparent
  // pixels beside it.
  for (int y = 0; y < 8; ++y)
    EXPECT_EQ(words[3 + y], SwapRedBlue(0x00000100u + PixelWord(y))) << y;
}

TEST(RunCodec, RoundTripOfEveryViewKeepsPixelsAndLeavesTheRest) {
  TVehicle v;
  v.Length = 42;
  v.SideHeight[2] = 11;
  v.Width[2] = 14;
  v.FrontHeight[2] = 12;
  v.Flags[2] |= FlagExtraFrontRear | FlagExtraSide | FlagDoorsLeft | FlagDoorsRight;
  QRandomGenerator random(42);
  PixelWord *p = v.LayerPixels(LayerNormal);
  // The fill covers the whole buffer, so pixels wrongly stored from outside an extent would show.
  // The top byte 0x60 keeps random colours apart from control words, and about one Transparent
  // pixel in four makes some runs.
  for (int i = 0; i < LayerWords(LayerNormal); ++i)
    p[i] = random.bounded(4) == 0 ? Transparent : (0x00FFFFFFu & random.generate()) | 0x60000000u;
  // A C0 literal cannot be stored as such; it comes back as its Normal colour.
  v.ViewBuffer(3, LayerNormal).At(0, 0) = 0xC0123456u;

  ByteWriter out;
  WriteRunGraphics(out, v, LayerNormal);
  TVehicle back;
  back.Length = v.Length;
  back.SideHeight = v.SideHeight;
  back.Width = v.Width;
  back.FrontHeight = v.FrontHeight;
  back.Flags = v.Flags;
  ByteReader in(out.data());
  ASSERT_TRUE(ReadRunGraphics(in, back, LayerNormal, RunReading::Plain));
  EXPECT_TRUE(in.AtEnd());
  for (int view = 0; view < ViewCount; ++view) {
    const ConstViewPixels a = v.ViewBuffer(view, LayerNormal);
    const ConstViewPixels b = back.ViewBuffer(view, LayerNormal);
    const ViewSize e = v.ViewExtent(view, LayerNormal);
    const int top = ViewIsBottomAligned(view) ? a.height - e.height : 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const bool inside = x < e.width && y >= top && y < top + e.height;
        PixelWord expected = inside ? a.At(x, y) : Transparent;
        if (expected == 0xC0123456u)
          expected = 0x00123456u;
        ASSERT_EQ(b.At(x, y), expected) << view << " " << x << "," << y;
      }
  }
}

// Literals are decoded several at a time; a control word at every position
// after a stretch of literals, and runs of every short length up to the last
// pixel of a view, must come back exactly.
TEST(RunCodec, RoundTripOfLiteralStretchesAndShortRuns) {
  for (int stretch = 0; stretch <= 9; ++stretch) {
    TVehicle v;
    v.Length = 40;
    v.SideHeight[2] = 3;
    std::uint32_t k = 1;
    for (int view = 0; view < 6; ++view) {
      const ViewPixels b = v.ViewBuffer(view, LayerNormal);
      const ViewSize e = v.ViewExtent(view, LayerNormal);
      const int top = ViewIsBottomAligned(view) ? b.height - e.height : 0;
      // Here left counts the literals still due and run the pixels still due in a run. k moves on
      // after each literal and at the end of a run, but not within one, so a run's pixels share a
      // word. With stretch 2 the first view opens with literals for k = 1 and 2, then k = 3 starts
      // a run of 2 + 3 = 5.
      int x = 0, y = 0, left = stretch, run = 0;
      for (int i = 0; i < e.width * e.height; ++i) {
        // `stretch` literals, then a run of 2, 3, ... 10 pixels, and again.
        if (left == 0 && run == 0)
          run = 2 + int(k % 9);
        // The multiplier is odd, so different small k differ in their low 24 bits and neighbouring
        // literals never merge into a run.
        const PixelWord word = (k * 2654435761u) & 0x00FFFFFFu;
        b.At(x, top + y) = i % 7 == 6 ? Transparent : word;
        if (run > 0 && --run == 0)
          left = stretch;
        else if (run == 0)
          --left;
        if (run == 0)
          ++k;
        if (++x == e.width)
          x = 0, ++y;
      }
    }
    ByteWriter out;
    WriteRunGraphics(out, v, LayerNormal);
    TVehicle back;
    back.Length = v.Length;
    back.SideHeight = v.SideHeight;
    ByteReader in(out.data());
    ASSERT_TRUE(ReadRunGraphics(in, back, LayerNormal, RunReading::Plain)) << stretch;
    EXPECT_TRUE(in.AtEnd());
    for (int w = 0; w < LayerWords(LayerNormal); ++w)
      ASSERT_EQ(back.LayerPixels(LayerNormal)[w], v.LayerPixels(LayerNormal)[w])
          << stretch << " " << w;
  }
}

TEST(RunCodec, ExtendedFormPatterns) {
  // In the extended form the bits from 8 up hold m. Without bit 16 or 18, m + 1 pattern words
  // follow and the low byte plus two says how often they repeat: 0xC0000200 takes three words
  // twice, six pixels. An m of 7 is cut to four words, so the 0x55 after them is a literal again.
  // With bit 18 no pattern words follow, and m goes into the pixel itself.
  struct Case {
    const char *name;
    std::vector<std::uint32_t> words;
    std::vector<PixelWord> pixels; // first pixels of view 0
  } cases[] = {
      {"bit 18 with m = 5", {0xC0040500}, {0x80050100, 0x80050100}},
      {"three-word pattern twice",
       {0xC0000200, 0x00000011, 0x00000022, 0x00000033},
       {0x00110000, 0x00220000, 0x00330000, 0x00110000, 0x00220000, 0x00330000}},
      {"pattern count cut to four",
       {0xC0000700, 1, 2, 3, 4, 0x00000055},
       {0x00010000, 0x00020000, 0x00030000, 0x00040000, 0x00010000, 0x00020000, 0x00030000,
        0x00040000, 0x00550000}},
      {"transparent run", {0xC0010000, 0x00000001}, {Transparent, Transparent, 0x00010000}},
  };
  for (const Case &c : cases) {
    TVehicle v;
    std::vector<std::uint32_t> words = c.words;
    // Fill the rest of every view with transparent runs so the layer decodes.
    const auto transparent = [&words](std::uint32_t count) {
      // A run cannot hold a single pixel, so one left over becomes a literal. After a pattern of
      // six pixels, 442 remain in view 0: runs of 256 and 186.
      for (; count > 1; count -= std::min(count, 256u))
        words.push_back(0xC0010000u | (std::min(count, 256u) - 2u));
      if (count == 1)
        words.push_back(Transparent);
    };
    transparent(448u - std::uint32_t(c.pixels.size()));
    for (std::uint32_t rest : {448u, 128u, 72u, 128u, 72u})
      transparent(rest);
    const QByteArray bytes = Encode(words);
    ByteReader in(bytes);
    ASSERT_TRUE(ReadRunGraphics(in, v, LayerNormal, RunReading::Extended)) << c.name;
    for (std::size_t k = 0; k < c.pixels.size(); ++k)
      EXPECT_EQ(v.ViewBuffer(0, LayerNormal).At(int(k), 0), c.pixels[k]) << c.name << " " << k;
  }
}

TEST(RunCodec, PlainFormReadsPatternWordsAsOrdinaryRuns) {
  TVehicle v = Tiny();
  // View 0 is 2 x 1: a run of two with the value in the next word.
  const QByteArray bytes =
      Encode({0xC0040500, 0x00000007, 0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xA});
  ByteReader in(bytes);
  // The plain reading takes just the count byte 0, two pixels, and the next word as their value.
  // The ten words left are one for each pixel of the other five views.
  ASSERT_TRUE(ReadRunGraphics(in, v, LayerNormal, RunReading::Plain));
  EXPECT_EQ(v.ViewBuffer(0, LayerNormal).At(0, 13), 0x00070000u);
  EXPECT_EQ(v.ViewBuffer(0, LayerNormal).At(1, 13), 0x00070000u);
}

TEST(RunCodec, RunIsNotCarriedIntoTheNextView) {
  TVehicle v = Tiny();
  // A transparent run of 257 covers view 0 (2 pixels) and stops there.
  const QByteArray bytes =
      Encode({0xC00100FF, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA});
  ByteReader in(bytes);
  ASSERT_TRUE(ReadRunGraphics(in, v, LayerNormal, RunReading::Plain));
  // If the 255 pixels left of the run were carried on, they would swallow this view and the ones
  // after it.
  EXPECT_EQ(v.ViewBuffer(1, LayerNormal).At(0, 13), 0x00110000u);
  EXPECT_TRUE(in.AtEnd());
}

TEST(RunCodec, DataEndingInsideAViewStopsCleanly) {
  const QByteArray full = [] {
    ByteWriter out;
    WriteRunGraphics(out, TVehicle(), LayerNormal);
    return out.Take();
  }();
  // The cuts fall at every byte, so inside words as well as between them.
  for (qsizetype cut = 0; cut < full.size(); ++cut) {
    TVehicle v;
    ByteReader in(QByteArrayView(full).first(cut));
    EXPECT_FALSE(ReadRunGraphics(in, v, LayerNormal, RunReading::Plain)) << cut;
  }
  TVehicle v;
  const QByteArray bytes = Encode({0xC0000005});
  ByteReader in(bytes); // a run without its value
  EXPECT_FALSE(ReadRunGraphics(in, v, LayerNormal, RunReading::Extended));
}

TEST(RunCodec, SizesOutsideTheBufferAreRefusedBeforeReading) {
  TVehicle v;
  v.Length = 300;
  const QByteArray bytes = Encode({0x1});
  ByteReader in(bytes);
  EXPECT_FALSE(ReadRunGraphics(in, v, LayerNormal, RunReading::Plain));
  // One word is too few for these sizes anyway; the unmoved position tells a refusal by size from
  // one for lack of data.
  EXPECT_EQ(in.Pos(), 0);
  v.Length = 32;
  v.Width[2] = 40;
  EXPECT_FALSE(ReadByteGraphics(in, v, LayerNormal));
}

TEST(LegacyCodec, Palette) {
  struct Case {
    int code;
    PixelWord word;
  } cases[] = {{0, 0x00000000},   {1, 0x00A80000},        {15, 0x00FFFFFF},  {62, 0x000C940C},
               {63, 0x00000000},  {64, 0x407CEC3C},       {69, 0x4014B4FC},  {75, 0x50484848},
               {78, 0x5148485C},  {80, 0x60842C0C},       {84, 0x00000000},  {85, 0x61842C0C},
               {93, 0x62143C58},  {100, 0x64842C0C},      {113, 0x66143C58}, {114, 0x00000000},
               {200, 0x00000000}, {254, HalfTransparent}, {255, Transparent}};
  for (const Case &c : cases)
    EXPECT_EQ(LegacyColor(std::uint8_t(c.code)), c.word) << c.code;
}

TEST(LegacyCodec, ReadsRowsEvenForRoofsAndNoSwap) {
  TVehicle v = Tiny();
  // This length asks for 4 + 4 + 4 + 2 + 4 + 2 = 20 codes. The array is given that length because
  // a plain C string would end at the first zero code.
  v.Length = 4; // roof 2 x 2
  // view 0: 4 x 1, view 1: 4 x 1, view 2: 2 x 2 (rows), view 3: 2 x 1, 4: 2 x 2, 5: 2 x 1
  QByteArray codes("\x01\x02\x03\x04"
                   "\x05\x06\x07\x08"
                   "\x09\x0A\x0B\x0C"
                   "\xFF\xFE"
                   "\x00\x00\x00\x00"
                   "\x01\x01",
                   20);
  ByteReader in(codes);
  ASSERT_TRUE(ReadByteGraphics(in, v, LayerNormal));
  EXPECT_EQ(v.ViewBuffer(0, LayerNormal).At(0, 13), 0x00A80000u);
  EXPECT_EQ(v.ViewBuffer(1, LayerNormal).At(3, 13), 0x00545454u);
  // The roof holds codes 9 to 12 by rows: 10 is right of 9 and 11 below it. By columns, as in the
  // run coding, these two would change places.
  EXPECT_EQ(v.ViewBuffer(2, LayerNormal).At(1, 0), LegacyColor(10));
  EXPECT_EQ(v.ViewBuffer(2, LayerNormal).At(0, 1), LegacyColor(11));
  EXPECT_EQ(v.ViewBuffer(3, LayerNormal).At(0, 0), Transparent);
  EXPECT_EQ(v.ViewBuffer(3, LayerNormal).At(1, 0), HalfTransparent);

  // At two codes a view, seven end halfway through the fourth.
  TVehicle cut = Tiny();
  ByteReader shortIn(QByteArrayView(codes).first(7));
  EXPECT_FALSE(ReadByteGraphics(shortIn, cut, LayerNormal));
}
