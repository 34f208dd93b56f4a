// What an editor paints, and when: its vehicle's layers are made as the
// window opens, its boxes paint only what shows, and a drag paints only the
// cells its preview changes.
#include "editor_fixture.h"

#include "core/files/document_file.h"
#include "render/paint_view.h"
#include "support/model_samples.h"

#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <new>

namespace kwy::test {
namespace {

// Records the region of every paint event of a widget.
class PaintRegions : public QObject {
public:
  explicit PaintRegions(QWidget *widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      regions.push_back(static_cast<QPaintEvent *>(event)->region());
    return false;
  }
  QRegion All() const {
    QRegion r;
    for (const QRegion &region : regions)
      r += region;
    return r;
  }
  std::vector<QRegion> regions;
};

void CannotDecode(const StoredLayer &, int, PixelWord *) { throw std::bad_alloc(); }

class EditorPaintingTest : public EditorFixture {};

TEST_F(EditorPaintingTest, AnEditorMakesTheLayersOfAVehicleReadFromAFileBeforeItPaints) {
  TDocument doc;
  FillSampleDocument(doc);
  TDocument read;
  ASSERT_TRUE(ParseDocument(DocumentBytes(doc), read));
  TVehicle &vehicle = *read.Fleets[0]->Vehicles[0];
  ASSERT_FALSE(vehicle.LayerMade(LayerNormal));
  Open(vehicle);
  for (int layer = 0; layer < LayerCount; ++layer)
    EXPECT_EQ(vehicle.LayerMade(layer), vehicle.LayerPresent(layer)) << layer;
  EXPECT_NE(vehicle.Stored(LayerNormal), nullptr); // shown, not changed
}

TEST_F(EditorPaintingTest, AnEditorThatCannotMakeItsLayersIsNotMadeAndLosesNothing) {
  TVehicle &vehicle = NewVehicle();
  vehicle.CreateLayer(LayerZoom2);
  vehicle.KeepStored(LayerZoom2, StoredLayer{QByteArray(1, 'x'), 0, 1, StoredForm::Runs,
                                             vehicle.Shape(LayerZoom2), CannotDecode});
  const qsizetype windows = area->subWindowList().size();
  EXPECT_THROW(new TVehicleForm(Form().Context(), vehicle, host), std::bad_alloc);
  EXPECT_EQ(area->subWindowList().size(), windows);
  EXPECT_NE(vehicle.Stored(LayerZoom2), nullptr);
  EXPECT_FALSE(vehicle.LayerMade(LayerZoom2));
}

TEST_F(EditorPaintingTest, BoxesPaintOnlyWhatShowsOfThemAndShowTheWholePicture) {
  TVehicle &vehicle = NewVehicle();
  vehicle.Length = MaxLength;
  vehicle.CreateLayer(LayerZoom4, LayerFill::ScaledUp);
  const ViewPixels side = vehicle.ViewBuffer(1, LayerZoom4);
  for (int i = 0; i < side.width * side.height; ++i)
    side.pixels[i] = MakePixelWord(ColorNormal, PixelWord(i * 7919));
  TVehicleForm *form = Open(vehicle);
  form->ShowLayer(LayerZoom4);
  form->ZoomStep(8);
  ASSERT_EQ(form->CurrentScreenZoom(), 8);
  Flush();
  ViewBox *box = form->Box(BoxLeft);
  ASSERT_EQ(box->size(), QSize(8 * 1024, 8 * 56));

  PaintRegions paints(box);
  form->PaintView(BoxLeft);
  // What the scroll box shows of the box, and no more.
  QWidget *viewport = form->findChild<QScrollArea *>("ScrollBox")->viewport();
  const QRect shown = QRect(box->mapFrom(viewport, QPoint(0, 0)), viewport->size()) & box->rect();
  ASSERT_FALSE(paints.regions.empty());
  EXPECT_EQ(paints.All(), QRegion(shown));

  // The picture is the renderer's, pixel for pixel, in the box and on the screen.
  ViewPaintSettings settings{LayerZoom4, DisplayNormal, 8, NightMode::Daylight};
  QImage expected;
  ASSERT_EQ(PaintView(expected, vehicle, BoxLeft, settings, ViewOverlay{}), PaintOutcome::Painted);
  EXPECT_EQ(box->Image(), expected);
  const QPoint origin = box->mapTo(box->window(), shown.topLeft());
  const QImage screen = box->window()
                            ->windowHandle()
                            ->screen()
                            ->grabWindow(box->window()->winId(), origin.x(), origin.y(),
                                         shown.width(), shown.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(screen, expected.copy(shown));
}

TEST_F(EditorPaintingTest, ALineDragPaintsOnlyTheCellsItsPreviewChanges) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  panel->PressTool(Tool::Line);
  ViewBox *box = form->Box(BoxLeft);
  // Cells of the left side at zoom 4; the side's 14 rows fill its buffer.
  const auto cell = [](int x, int row) { return QPoint(x * 4 + 2, row * 4 + 2); };
  QTest::mousePress(box, Qt::LeftButton, {}, cell(0, 0));
  QTest::mouseMove(box, cell(20, 5));
  Flush();
  PaintRegions paints(box);
  QTest::mouseMove(box, cell(20, 6));
  ASSERT_EQ(paints.regions.size(), 1u);
  const QRegion changed = paints.regions[0];
  // The cells where the old line and the new one part: a few dozen of the
  // box's 448, none of them at the common start.
  EXPECT_LT(changed.boundingRect().width() * changed.boundingRect().height(), 128 * 56 / 2);
  EXPECT_FALSE(changed.contains(cell(0, 0)));
  EXPECT_TRUE(changed.contains(cell(20, 6)));
  EXPECT_TRUE(changed.contains(cell(20, 5)));
  QTest::mouseRelease(box, Qt::LeftButton, {}, cell(20, 6));

  QImage expected;
  ASSERT_EQ(PaintView(expected, vehicle, BoxLeft, ViewPaintSettings{}, ViewOverlay{}),
            PaintOutcome::Painted);
  EXPECT_EQ(box->Image(), expected);
  EXPECT_NE(vehicle.ViewBuffer(BoxLeft, LayerNormal).At(20, 6), Transparent);
}

} // namespace
} // namespace kwy::test
