#include "core/platform/cursor_support.h"
#include "ui/pictures/arrow_picture.h"
#include "ui/pictures/tool_cursors.h"
#include "ui/pictures/tool_pictures.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kwy {
namespace {

TEST(ToolArtTest, CursorsAreTwoColourPicturesWithTheirHotSpots) {
  const std::pair<int, QPoint> cursors[] = {{CursorLine, {0, 0}},       {CursorRect, {0, 0}},
                                            {CursorFill, {1, 31}},      {CursorSelect, {0, 0}},
                                            {CursorColorPick, {0, 31}}, {CursorSteam, {3, 28}}};
  for (const auto &[number, hot] : cursors) {
    const std::optional<CursorArt> art = ToolCursorArt(number);
    ASSERT_TRUE(art) << number;
    EXPECT_EQ(art->hotSpot, hot) << number;
    for (int y = 0; y < CursorArtSize; ++y) {
      ASSERT_EQ(std::strlen(art->rows[y]), std::size_t(CursorArtSize)) << number << " row " << y;
      for (int x = 0; x < CursorArtSize; ++x)
        ASSERT_NE(std::strchr(".Xo*", art->rows[y][x]), nullptr) << number;
    }
    // The pixel a click means is drawn, never transparent.
    EXPECT_NE(art->rows[hot.y()][hot.x()], '.') << number;
    EXPECT_EQ(art->rows[31][31], '.') << "the background is transparent";

    const QCursor cursor = ToolCursor(number);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), hot);
    EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32));
  }
  EXPECT_FALSE(ToolCursorArt(CursorDefault));
  EXPECT_EQ(ToolCursor(CursorDefault).shape(), Qt::ArrowCursor);
  // Selection rectangle and steam cross-hair invert the screen.
  EXPECT_EQ(ToolCursorArt(CursorSteam)->rows[28][3], '*');
  EXPECT_EQ(ToolCursorArt(CursorSelect)->rows[18][12], '*');

  // On a dense screen the same picture at twice the pixels, still sharp.
  const QCursor dense = ToolCursor(CursorFill, 2.0);
  EXPECT_EQ(dense.bitmap().size(), QSize(64, 64));
  EXPECT_EQ(dense.bitmap().toImage().pixelIndex(2, 62), dense.bitmap().toImage().pixelIndex(3, 63));
}

// A cursor's bitmap and mask read back in the characters of its art: 'X'
// black, 'o' white, '.' transparent, '*' inverting.
std::vector<std::string> ReadBack(const QCursor &cursor) {
  const QImage bits = cursor.bitmap().toImage();
  const QImage mask = cursor.mask().toImage();
  const QRgb one = QColor(Qt::color1).rgb();
  std::vector<std::string> rows;
  for (int y = 0; y < bits.height(); ++y) {
    std::string row;
    for (int x = 0; x < bits.width(); ++x) {
      const bool set = bits.pixel(x, y) == one;
      row += mask.pixel(x, y) == one ? (set ? 'X' : 'o') : (set ? '*' : '.');
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ToolArtTest, CursorBitmapsShowTheArtAsDrawnAtEveryPixelRatio) {
  for (const int number :
       {CursorLine, CursorRect, CursorFill, CursorSelect, CursorColorPick, CursorSteam}) {
    const std::optional<CursorArt> art = ToolCursorArt(number);
    ASSERT_TRUE(art) << number;
    for (const int scale : {1, 2}) {
      // Each art pixel a scale x scale square; inverting pixels where the
      // platform can, else black and white by turns, so that the dotted
      // lines of the selection cursor show both over dark and light pixels.
      std::vector<std::string> expected;
      for (int y = 0; y < CursorArtSize * scale; ++y) {
        std::string row;
        for (int x = 0; x < CursorArtSize * scale; ++x) {
          const char c = art->rows[y / scale][x / scale];
          row += c != '*' || CursorsCanInvert ? c : (x / scale + y / scale) / 2 % 2 ? 'o' : 'X';
        }
        expected.push_back(row);
      }
      const QCursor cursor = ToolCursor(number, scale);
      const std::vector<std::string> shown = ReadBack(cursor);
      EXPECT_EQ(shown, expected) << number << " at scale " << scale;
      if (!CursorsCanInvert && number == CursorSelect) {
        const std::string &dots = shown[std::size_t(18 * scale)];
        EXPECT_NE(dots.find('X'), std::string::npos);
        EXPECT_NE(dots.find('o', std::size_t(12 * scale)), std::string::npos);
      }
      // The hot spot is the top left screen pixel of the art pixel it names.
      EXPECT_EQ(cursor.hotSpot(), art->hotSpot * scale) << number;
    }
  }
}

TEST(ToolArtTest, ArrowsPointTheirWayInTheirSizes) {
  struct Case {
    ArrowDirection direction;
    QSize size;
    QPoint tip; // the single pixel at the point of the arrow
  };
  const Case cases[] = {{ArrowDirection::Left, {7, 6}, {0, 2}},
                        {ArrowDirection::Right, {7, 6}, {6, 2}},
                        {ArrowDirection::Up, {6, 7}, {2, 0}},
                        {ArrowDirection::Down, {6, 7}, {2, 6}}};
  for (const Case &c : cases) {
    ArrowPicture arrow(c.direction);
    EXPECT_EQ(arrow.ArrowSize(), c.size);
    EXPECT_TRUE(arrow.ArrowPixel(c.tip.x(), c.tip.y()));
    arrow.resize(11, 11);
    QImage shown(11, 11, QImage::Format_ARGB32);
    shown.fill(Qt::white);
    arrow.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    int black = 0;
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 11; ++x)
        black += shown.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_EQ(black, 20) << "centred on a transparent background, all pixels whole";
  }
}

TEST(ToolArtTest, PicturesDrawAtAnyPixelDensity) {
  for (ToolPicture picture : {ToolPicture::Pen, ToolPicture::ZoomIn, ToolPicture::MirrorVertical}) {
    const QIcon icon = ToolIcon(picture);
    const QPixmap dense = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(dense.size(), QSize(32, 32));
    const QImage image = dense.toImage();
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        drawn += qAlpha(image.pixel(x, y)) > 200;
    EXPECT_GT(drawn, 40);
  }
}

} // namespace
} // namespace kwy
