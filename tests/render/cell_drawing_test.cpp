#include "reference_painting.h"
#include "render/cell_drawing.h"
#include "render/paint_view.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

using namespace kwy;

namespace {

constexpr QRgb Background = 0xFF123456u;

} // namespace

TEST(DrawCell, MarkerDotSitsAtTheCellCentreFromZoom2) {
  // Dot offsets from the cell's top-left corner: none at zoom 1, then zoom/2.
  struct Case {
    int zoom;
    int dot; // -1: no dot
  };
  const Case cases[] = {{1, -1}, {2, 1}, {3, 1}, {4, 2}, {8, 4}};
  const PixelWord dotted[] = {Transparent, HalfTransparent, 0x80000002};
  for (const Case &c : cases)
    for (const PixelWord word : dotted) {
      SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " word " << std::hex << word);
      QImage image = BlankImage(4 * c.zoom, 4 * c.zoom);
      DrawCell(image, word, 1, 2, NightMode::Night012, c.zoom);
      const QRect cell(c.zoom, 2 * c.zoom, c.zoom, c.zoom);
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          QRgb expected = Background;
          if (cell.contains(x, y))
            expected = (x - cell.left() == c.dot && y - cell.top() == c.dot)
                           ? MarkerDotColor
                           : DisplayColor(word, NightMode::Night012);
          ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(DrawCell, SolidColoursHaveNoDotAndCellsOutsideAreClipped) {
  QImage image = BlankImage(6, 6);
  DrawCell(image, 0x60336699, 1, 1, NightMode::Night0, 4); // partly outside
  DrawCell(image, Transparent, -1, 0, NightMode::Daylight, 4);
  DrawCell(image, Transparent, 9, 9, NightMode::Daylight, 4);
  EXPECT_EQ(PixelsOf(image, DisplayColor(0x60336699, NightMode::Night0)), QRect(4, 4, 2, 2));
  EXPECT_TRUE(PointsOf(image, TransparentColor).empty());
  EXPECT_TRUE(PointsOf(image, MarkerDotColor).empty());
}

TEST(DrawDottedFrame, DotsOnTheOutermostPixelsOfTheCells) {
  struct Case {
    int x1, y1, x2, y2, zoom;
    std::vector<QPoint> dots;
  };
  const Case cases[] = {
      // Rows 0 and 2 at x = 0, 2; columns 0 and 3 at y = 0, 2.
      {3, 2, 0, 0, 1, {{0, 0}, {2, 0}, {3, 0}, {0, 2}, {2, 2}, {3, 2}}},
      // One cell at zoom 2: pixels 2..3 by 0..1.
      {1, 0, 1, 0, 2, {{2, 0}, {3, 0}, {2, 1}}},
      // Partly outside the image: the dots keep their phase.
      {-3, -3, 1, 1, 1, {{1, 1}}},
  };
  for (const Case &c : cases) {
    QImage image = BlankImage(8, 8);
    DrawDottedFrame(image, c.x1, c.y1, c.x2, c.y2, 0xFFFF0000u, c.zoom);
    EXPECT_EQ(PointsOf(image, 0xFFFF0000u), c.dots) << c.x1 << "," << c.y1;
  }
}

TEST(PaintViewCells, EqualsTheViewDrawnCellByCell) {
  TVehicle vehicle;
  vehicle.Length = 12;
  vehicle.SideHeight[LayerNormal] = 5;
  const ConstViewPixels buffer = vehicle.ViewBuffer(1, LayerNormal);
  const ViewPixels pixels = vehicle.ViewBuffer(1, LayerNormal);
  const PixelWord words[] = {Transparent, HalfTransparent, 0x00FFFFFF, 0x40102030, 0x50102030,
                             0x51102030,  0x61102030,      0x62A0B0C0, 0x66102030, 0x80000002};
  const int top = buffer.height - 5;
  for (int y = top; y < buffer.height; ++y)
    for (int x = 0; x < 12; ++x)
      pixels.At(x, y) = words[(x / 2 + y) % std::size(words)]; // runs of two and single cells
  for (int zoom = 1; zoom <= 4; ++zoom)
    for (int mode = 0; mode < NightModeCount; ++mode) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " mode " << mode);
      const QImage image = PaintViewCells(vehicle, 1, LayerNormal, zoom, NightMode(mode));
      ASSERT_EQ(image.size(), QSize(12 * zoom, 5 * zoom));
      QImage expected = BlankImage(12 * zoom, 5 * zoom);
      for (int y = top; y < buffer.height; ++y)
        for (int x = 0; x < 12; ++x)
          DrawCell(expected, buffer.At(x, y), x, y - top, NightMode(mode), zoom);
      EXPECT_EQ(image, expected);
    }
}

TEST(DrawTwoToneFrame, TheDotsInOneColourAndThePixelsBetweenInTheOther) {
  constexpr QRgb Light = 0xFFFFFFFFu;
  constexpr QRgb Dark = 0xFF000000u;
  QImage image = BlankImage(8, 8);
  // Cells (1, 1) to (2, 2) at zoom 2: screen pixels 2 to 5; the dots where
  // DrawDottedFrame puts them, counted from the top-left corner.
  DrawTwoToneFrame(image, 2, 2, 1, 1, Light, Dark, 2);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 5;
      const bool row = inside && (y == 2 || y == 5);
      const bool column = inside && (x == 2 || x == 5);
      const bool dot = (row && x % 2 == 0) || (column && y % 2 == 0);
      const QRgb expected = !(row || column) ? Background : dot ? Light : Dark;
      EXPECT_EQ(image.pixel(x, y), expected) << x << "," << y;
    }
  }
  // Partly outside the image: what shows keeps its place in the pattern.
  QImage clipped = BlankImage(4, 4);
  DrawTwoToneFrame(clipped, -3, 0, 1, 1, Light, Dark, 2);
  EXPECT_EQ(clipped.pixel(0, 0), Light); // x = 0 is 6 from the frame's left end
  EXPECT_EQ(clipped.pixel(1, 0), Dark);
  EXPECT_EQ(clipped.pixel(3, 1), Dark);
  EXPECT_EQ(clipped.pixel(3, 2), Light);
}

TEST(DrawPixelGrid, ShadesTheFirstRowAndColumnOfEveryCellFromZoom4) {
  for (const QRgb under : {0xFFFFFFFFu, 0xFF000000u, 0xFF3080C0u}) {
    QImage image = BlankImage(8, 8, under);
    image.setPixel(2, 2, MarkerDotColor); // the dot of cell (0, 0)
    DrawPixelGrid(image, 4);
    const QRgb line = image.pixel(0, 1);
    EXPECT_NE(line, under);
    // Lines darken light colours and lighten dark ones.
    EXPECT_EQ(qGray(line) < qGray(under), qGray(under) >= 96) << std::hex << under;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool onLine = x % 4 == 0 || y % 4 == 0;
        const bool dot = x == 2 && y == 2;
        EXPECT_EQ(image.pixel(x, y), onLine ? line : dot ? MarkerDotColor : under) << x << "," << y;
      }
    }
  }
  QImage small = BlankImage(6, 6);
  DrawPixelGrid(small, 3);
  EXPECT_EQ(PointsOf(small, Background).size(), 36u) << "no grid below zoom 4";
}

TEST(DrawTwoToneFrame, APartOfThePictureGetsWhatTheWholeHasThere) {
  // The frame and the grid drawn into tiles from any origin give the picture
  // drawn whole.
  QImage whole = BlankImage(20, 16);
  DrawPixelGrid(whole, 4);
  DrawTwoToneFrame(whole, 1, 0, 3, 3, 0xFFFFFFFFu, 0xFF000000u, 4);
  for (const QPoint origin : {QPoint(0, 0), QPoint(3, 5), QPoint(7, 2), QPoint(13, 9)}) {
    QImage tile = BlankImage(6, 5);
    DrawPixelGrid(tile, origin, 4);
    DrawTwoToneFrame(tile, origin, 1, 0, 3, 3, 0xFFFFFFFFu, 0xFF000000u, 4);
    EXPECT_EQ(tile, whole.copy(QRect(origin, tile.size()))) << origin.x() << "," << origin.y();
  }
}

TEST(DrawBufferCells, PaintsWholeAndInPartsWhatTheReferencePaintingShows) {
  // A side view of words of every kind, whose rows come in the ways that
  // rows are painted: a row the same as the one above, one that differs from
  // it only in its last word or only in one word of a later stretch, and a
  // row of one colour with a transparent word (with a marker dot) every
  // nine cells.
  TVehicle vehicle;
  const ViewPixels pixels = vehicle.ViewBuffer(1, LayerNormal);
  const ViewSize size{SameStretch + 36, pixels.height};
  const std::vector<PixelWord> kinds = WordsOfEveryKind();
  const auto word = [&](std::size_t i) { return kinds[i * 37 % kinds.size()]; };
  for (int x = 0; x < size.width; ++x) {
    pixels.At(x, 0) = pixels.At(x, 1) = pixels.At(x, 2) = word(std::size_t(x));
    pixels.At(x, 6) = x % 9 ? 0x00336699 : x % 2 ? Transparent : HalfTransparent;
    for (int y = 7; y < size.height; ++y)
      pixels.At(x, y) = word(std::size_t(x / 4 + y));
  }
  pixels.At(size.width - 1, 2) = 0x00FF00FF;
  for (int y = 3; y < 6; ++y)
    for (int x = 0; x < size.width; ++x)
      pixels.At(x, y) = x == SameStretch + 5 ? 0x00FF00FF : pixels.At(x, 2);
  for (int zoom = 1; zoom <= 8; ++zoom)
    for (int mode = 0; mode < NightModeCount; ++mode) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " mode " << mode);
      const QImage reference = ReferenceCells(pixels, 0, size, NightMode(mode), zoom);
      // The whole, and parts from the middle of a cell, one with a cell row
      // cut at its top.
      const QRect parts[] = {reference.rect(),
                             {zoom / 2 + 1, 1, 5 * zoom + 3, 3 * zoom},
                             {3 * zoom - 1, zoom + zoom / 2, reference.width(), 4 * zoom + 1}};
      for (const QRect &wanted : parts) {
        const QRect part = wanted & reference.rect();
        QImage image = BlankImage(part.width(), part.height());
        DrawBufferCells(image, part.topLeft(), pixels, 0, size, NightMode(mode), zoom);
        ASSERT_EQ(image, reference.copy(part)) << part.x() << "," << part.y();
      }
    }
}
