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

  QImage Paint(int tag, int layer = LayerNormal, int zoom = 1, int displayMode = DisplayNormal) {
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
  vehicle.ViewBuffer(1, LayerNormal).At(3, 4) = 0x00FFFFFF;
  vehicle.ViewBuffer(2, LayerNormal).At(3, 4) = 0x00FFFFFF;
  const QImage side = Paint(BoxLeft, LayerNormal, 2);
  ASSERT_EQ(side.size(), QSize(64, 20));
  EXPECT_EQ(PixelsOf(side, White), QRect(6, 0, 2, 2));
  const QImage roof = Paint(BoxRoofS, LayerNormal, 2);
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
    const QImage image = Paint(c.tag, c.layer);
    EXPECT_EQ(PixelsOf(image, Red), c.area);
    // The anchor pixel is framed: the area's bottom corner on the point's side.
    const QPoint anchor = c.tag == BoxLeft ? c.area.bottomLeft() : c.area.bottomRight();
    EXPECT_EQ(image.pixel(anchor), Red);
  }
  EXPECT_FALSE(PixelsOf(Paint(BoxRoofS), Red).isValid());
}

TEST_F(PaintViewTest, PlacementZoneCoversTheRowsAClickAccepts) {
  overlay.steamPlacing = true;
  // Rows 4 to 13 counted up from the bottom: cell rows 0 to 9 of 14.
  EXPECT_EQ(PixelsOf(Paint(BoxLeft), Green), QRect(QPoint(0, 0), QPoint(31, 9)));
  vehicle.SideHeight[LayerNormal] = 8; // rows 4 to 7: cell rows 0 to 3
  EXPECT_EQ(PixelsOf(Paint(BoxLeft, LayerNormal, 2), Green), QRect(QPoint(0, 0), QPoint(63, 7)));
  EXPECT_FALSE(PixelsOf(Paint(BoxRight), Green).isValid());
}

TEST_F(PaintViewTest, SelectionFrameOnlyInTheBoxOfBothCorners) {
  vehicle.SideHeight[LayerNormal] = 10; // row shift 4
  overlay.selection = {BoxLeft, BoxLeft, 9, 12, 2, 6};
  EXPECT_EQ(PixelsOf(Paint(BoxLeft), White), QRect(QPoint(2, 2), QPoint(9, 8)));
  EXPECT_FALSE(PixelsOf(Paint(BoxRight), White).isValid());
  overlay.selection.SelBox2 = BoxRoofS; // second corner in another box
  for (int tag = 0; tag < BoxCount; ++tag)
    EXPECT_FALSE(PixelsOf(Paint(tag), White).isValid()) << tag;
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
    EXPECT_EQ(PointsOf(Paint(BoxLeft), White), c.cells) << c.start.x() << "," << c.start.y();
    EXPECT_TRUE(PointsOf(Paint(BoxRight), White).empty());
  }
  // Preview cells are vehicle pixels: zoomed, with the marker dot.
  overlay.drag = {DragPreview::Shape::Line, BoxLeft, {5, 8}, {5, 8}, HalfTransparent};
  const QImage image = Paint(BoxLeft, LayerNormal, 4);
  EXPECT_EQ(PixelsOf(image, HalfTransparentColor), QRect(20, 16, 4, 4));
  EXPECT_EQ(image.pixel(22, 18), MarkerDotColor);
}

TEST_F(PaintViewTest, LaterOverlaysCoverEarlierOnes) {
  vehicle.SteamCount = 1;
  vehicle.Steam = {0, 0, 1, 0, 0, 0, 0, 0, 0};
  overlay.selection = {BoxLeft, BoxLeft, 0, 13, 0, 13};
  overlay.drag = {DragPreview::Shape::Line, BoxLeft, {0, 13}, {0, 13}, 0x00000000};
  const QImage image = Paint(BoxLeft);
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

TEST_F(PaintViewTest, TheSelectionFrameShowsOverWhiteCells) {
  vehicle.SideHeight[LayerNormal] = 10; // row shift 4
  for (int y = 4; y < 14; ++y)
    for (int x = 0; x < 32; ++x)
      vehicle.ViewBuffer(BoxLeft, LayerNormal).At(x, y) = 0x00FFFFFF;
  overlay.selection = {BoxLeft, BoxLeft, 2, 5, 6, 8};
  const QImage image = Paint(BoxLeft, LayerNormal, 4);
  // The frame's top row runs over white cells from x = 8 to 27: every other
  // pixel of it is dark, but for the corner at 27, a dot of the right column.
  int dark = 0;
  for (int x = 8; x <= 27; ++x)
    dark += image.pixel(x, 4) == 0xFF000000u;
  EXPECT_EQ(dark, 9);
  EXPECT_EQ(image.pixel(8, 4), White);
  EXPECT_EQ(image.pixel(9, 4), 0xFF000000u);
}

TEST_F(PaintViewTest, ThePixelGridLinesTheCellsUnderTheOverlays) {
  vehicle.ViewBuffer(BoxRoofS, LayerNormal).At(1, 1) = 0x00FFFFFF;
  overlay.selection = {BoxRoofS, BoxRoofS, 0, 0, 3, 3};
  ViewPaintSettings settings{LayerNormal, DisplayNormal, 4, NightMode::Daylight};
  QImage plain;
  ASSERT_EQ(PaintView(plain, vehicle, BoxRoofS, settings, overlay), PaintOutcome::Painted);
  settings.pixelGrid = true;
  QImage grid;
  ASSERT_EQ(PaintView(grid, vehicle, BoxRoofS, settings, overlay), PaintOutcome::Painted);
  EXPECT_EQ(grid.pixel(5, 5), plain.pixel(5, 5)); // inside the white cell
  EXPECT_NE(grid.pixel(4, 5), plain.pixel(4, 5)); // its left line
  EXPECT_NE(grid.pixel(20, 16), plain.pixel(20, 16));
  EXPECT_EQ(grid.pixel(0, 0), White) << "the selection frame lies over the grid";
  settings.screenZoom = 3;
  ASSERT_EQ(PaintView(grid, vehicle, BoxRoofS, settings, overlay), PaintOutcome::Painted);
  ASSERT_EQ(PaintView(plain, vehicle, BoxRoofS,
                      {LayerNormal, DisplayNormal, 3, NightMode::Daylight}, overlay),
            PaintOutcome::Painted);
  EXPECT_EQ(grid, plain);
}

TEST_F(PaintViewTest, AnyPartPaintedAloneIsThatPartOfTheWholeBox) {
  // Every kind of cell and every overlay, so that each clips at the edges of
  // a part: colours with and without marker dots, a steam point, the
  // placement zone, a selection and a line preview in the left box.
  vehicle.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  vehicle.SideHeight[LayerNormal] = 12;
  for (int layer : {LayerNormal, LayerZoom2})
    for (int view = 0; view < ViewCount; ++view) {
      const ViewPixels b = vehicle.ViewBuffer(view, layer);
      for (int i = 0; i < b.width * b.height; ++i)
        b.pixels[i] = i % 7 == 0 ? HalfTransparent : MakePixelWord(i % 12, PixelWord(i * 977));
    }
  vehicle.SteamCount = 1;
  vehicle.Steam = {5, 2, 4, 0, 0, 0, 0, 0, 0};
  overlay.steamPlacing = true;
  overlay.selection = {BoxLeft, BoxLeft, 3, 4, 17, 11};
  overlay.drag = {DragPreview::Shape::Line, BoxLeft, {2, 13}, {25, 3}, 0x00123456};

  const QRect parts[] = {{0, 0, 7, 5}, {5, 3, 40, 17}, {13, 9, 1, 1}, {30, 0, 90, 2}};
  for (const int layer : {LayerNormal, LayerZoom2})
    for (const int zoom : {1, 3, 8})
      for (int tag = 0; tag < BoxCount; ++tag) {
        SCOPED_TRACE(testing::Message() << "layer " << layer << " zoom " << zoom << " box " << tag);
        const ViewPaintSettings settings{layer, DisplayNormal, zoom, NightMode::Night01};
        QImage whole;
        ASSERT_EQ(PaintView(whole, vehicle, tag, settings, overlay), PaintOutcome::Painted);
        for (const QRect &wanted : parts) {
          const QRect part = wanted & whole.rect();
          if (part.isEmpty())
            continue;
          QImage image = BlankImage(part.width(), part.height());
          ASSERT_EQ(PaintViewArea(image, part.topLeft(), vehicle, tag, settings, overlay),
                    PaintOutcome::Painted);
          ASSERT_EQ(image, whole.copy(part)) << part.x() << "," << part.y();
        }
      }
}
