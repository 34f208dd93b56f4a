#include "render/cell_drawing.h"
#include "render/paint_view.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

using namespace kwy;

namespace {

constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb Green = 0xFF00FF00u;
constexpr QRgb White = 0xFFFFFFFFu;

struct PaintViewTest : testing::Test {
  TVehicle vehicle; // 32 x 14, every pixel transparent
  ViewOverlay overlay;

  QImage paint(int tag, int layer = LayerNormal, int zoom = 1, int displayMode = DisplayNormal) {
    QImage image;
    EXPECT_EQ(
        PaintView(image, vehicle, tag, {layer, displayMode, zoom, NightMode::Daylight}, overlay),
        PaintOutcome::Painted);
    return image;
  }
};

} // namespace

TEST_F(PaintViewTest, SideBoxesShowTheBottomRowsOfTheirBuffers) {
  vehicle.SideHeight[LayerNormal] = 10; // buffer rows 4 to 13
  vehicle.ViewBuffer(1, LayerNormal).at(3, 4) = 0x00FFFFFF;
  vehicle.ViewBuffer(2, LayerNormal).at(3, 4) = 0x00FFFFFF;
  const QImage side = paint(BoxLeft, LayerNormal, 2);
  ASSERT_EQ(side.size(), QSize(64, 20));
  EXPECT_EQ(PixelsOf(side, White), QRect(6, 0, 2, 2));
  const QImage roof = paint(BoxRoofS, LayerNormal, 2);
  ASSERT_EQ(roof.size(), QSize(16, 32));
  EXPECT_EQ(PixelsOf(roof, White), QRect(6, 8, 2, 2));
}

TEST_F(PaintViewTest, BoxWithoutAViewIsReportedAndLeftAsItWas) {
  QImage image = BlankImage(3, 3);
  const QImage before = image;
  EXPECT_EQ(PaintView(image, vehicle, BoxRoofN, {LayerNormal, 7, 4, NightMode::Daylight}, overlay),
            PaintOutcome::NoView);
  EXPECT_EQ(image, before);
  EXPECT_EQ(PaintView(image, vehicle, BoxLeft, {LayerZoom2, 0, 4, NightMode::Daylight}, overlay),
            PaintOutcome::LayerAbsent);
  EXPECT_EQ(image, before);
  // The end views do not depend on the variant.
  EXPECT_EQ(PaintView(image, vehicle, BoxFrontS, {LayerNormal, 7, 4, NightMode::Daylight}, overlay),
            PaintOutcome::Painted);
}

TEST_F(PaintViewTest, SteamFramesAreMirroredInTheRightBoxAndScaleWithTheLayer) {
  vehicle.CreateLayer(LayerZoom4, LayerFill::ScaledUp); // 128 x 56
  struct Case {
    int layer, tag;
    std::int16_t x, y, length;
    QRect area; // the steam source area in cells (screen zoom 1)
  };
  const Case cases[] = {
      {LayerNormal, BoxLeft, 3, 2, 5, QRect(QPoint(3, 5), QPoint(7, 11))},
      {LayerNormal, BoxRight, 3, 2, 5, QRect(QPoint(24, 5), QPoint(28, 11))},
      // At x = 0 the right box anchors at its rightmost column, reaching left.
      {LayerNormal, BoxRight, 0, 0, 1, QRect(QPoint(31, 7), QPoint(31, 13))},
      {LayerNormal, BoxLeft, 0, 0, 1, QRect(QPoint(0, 7), QPoint(0, 13))},
      // Steam data is in normal pixels: four times as large in zoom 4.
      {LayerZoom4, BoxLeft, 3, 2, 5, QRect(QPoint(12, 20), QPoint(31, 47))},
      {LayerZoom4, BoxRight, 3, 2, 5, QRect(QPoint(96, 20), QPoint(115, 47))},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " tag " << c.tag << " x " << c.x);
    vehicle.SteamCount = 1;
    vehicle.Steam = {c.x, c.y, c.length, 0, 0, 0, 0, 0, 0};
    const QImage image = paint(c.tag, c.layer);
    EXPECT_EQ(PixelsOf(image, Red), c.area);
    // The anchor pixel is framed: the area's bottom corner on the point's side.
    const QPoint anchor = c.tag == BoxLeft ? c.area.bottomLeft() : c.area.bottomRight();
    EXPECT_EQ(image.pixel(anchor), Red);
  }
  EXPECT_FALSE(PixelsOf(paint(BoxRoofS), Red).isValid());
}

TEST_F(PaintViewTest, PlacementZoneCoversTheRowsAClickAccepts) {
  overlay.steamPlacing = true;
  // Rows 4 to 13 counted up from the bottom: cell rows 0 to 9 of 14.
  EXPECT_EQ(PixelsOf(paint(BoxLeft), Green), QRect(QPoint(0, 0), QPoint(31, 9)));
  vehicle.SideHeight[LayerNormal] = 8; // rows 4 to 7: cell rows 0 to 3
  EXPECT_EQ(PixelsOf(paint(BoxLeft, LayerNormal, 2), Green), QRect(QPoint(0, 0), QPoint(63, 7)));
  EXPECT_FALSE(PixelsOf(paint(BoxRight), Green).isValid());
}

TEST_F(PaintViewTest, SelectionFrameOnlyInTheBoxOfBothCorners) {
  vehicle.SideHeight[LayerNormal] = 10; // row shift 4
  overlay.selection = {BoxLeft, BoxLeft, 9, 12, 2, 6};
  EXPECT_EQ(PixelsOf(paint(BoxLeft), White), QRect(QPoint(2, 2), QPoint(9, 8)));
  EXPECT_FALSE(PixelsOf(paint(BoxRight), White).isValid());
  overlay.selection.SelBox2 = BoxRoofS; // second corner in another box
  for (int tag = 0; tag < BoxCount; ++tag)
    EXPECT_FALSE(PixelsOf(paint(tag), White).isValid()) << tag;
}

TEST_F(PaintViewTest, DragPreviewInTheBoxDraggedIn) {
  const PixelWord color = 0x00FFFFFF;
  vehicle.SideHeight[LayerNormal] = 10; // row shift 4
  struct Case {
    DragPreview::Shape shape;
    QPoint start, end;
    std::vector<QPoint> cells;
  };
  const Case cases[] = {
      {DragPreview::Shape::Line, {0, 4}, {3, 5}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      // Dragged away and back onto its start point: one cell.
      {DragPreview::Shape::Line, {5, 8}, {5, 8}, {{5, 4}}},
      {DragPreview::Shape::Rectangle, {4, 6}, {3, 5}, {{3, 1}, {4, 1}, {3, 2}, {4, 2}}},
      // The second point not yet set.
      {DragPreview::Shape::Line, {5, 8}, {-1, -1}, {}},
  };
  for (const Case &c : cases) {
    overlay.drag = {c.shape, BoxLeft, c.start, c.end, color};
    EXPECT_EQ(PointsOf(paint(BoxLeft), White), c.cells) << c.start.x() << "," << c.start.y();
    EXPECT_TRUE(PointsOf(paint(BoxRight), White).empty());
  }
  // Preview cells are vehicle pixels: zoomed, with the marker dot.
  overlay.drag = {DragPreview::Shape::Line, BoxLeft, {5, 8}, {5, 8}, HalfTransparent};
  const QImage image = paint(BoxLeft, LayerNormal, 4);
  EXPECT_EQ(PixelsOf(image, HalfTransparentColor), QRect(20, 16, 4, 4));
  EXPECT_EQ(image.pixel(22, 18), MarkerDotColor);
}

TEST_F(PaintViewTest, LaterOverlaysCoverEarlierOnes) {
  vehicle.SteamCount = 1;
  vehicle.Steam = {0, 0, 1, 0, 0, 0, 0, 0, 0};
  overlay.selection = {BoxLeft, BoxLeft, 0, 13, 0, 13};
  overlay.drag = {DragPreview::Shape::Line, BoxLeft, {0, 13}, {0, 13}, 0x00000000};
  const QImage image = paint(BoxLeft);
  // Preview, steam frame, then the selection frame on the same pixel.
  EXPECT_EQ(image.pixel(0, 13), White);
  EXPECT_EQ(image.pixel(0, 7), Red);
}

TEST_F(PaintViewTest, ReusesAnImageOfTheRightSize) {
  QImage image(QSize(128, 56), QImage::Format_RGB32);
  const uchar *bits = image.constBits();
  ASSERT_EQ(PaintView(image, vehicle, BoxLeft, {LayerNormal, 0, 4, NightMode::Daylight}, overlay),
            PaintOutcome::Painted);
  EXPECT_EQ(image.constBits(), bits);
  EXPECT_EQ(BoxImageSize(vehicle, LayerNormal, BoxLeft, 4), QSize(128, 56));
}
