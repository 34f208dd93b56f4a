#include "editor_fixture.h"

#include "render/display_color.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace kwy::test {
namespace {

// What the editor offers besides drawing: the pointer readout, the pixel
// grid, the fill tool's option and an undo history that keeps only changes.
class EditorAidsTest : public SideViewEditorTest {
protected:
  QString Readout() { return Find<QLabel>(&Form(), "PointerPanel")->text(); }
};

TEST_F(EditorAidsTest, TheStatusBarReadsOutTheCellUnderTheMouse) {
  Side(3, 2) = MakePixelWord(ColorLampRed, 0x302010);
  QTest::mouseMove(Box(), Cell(3, 2));
  EXPECT_EQ(Readout(),
            Text(231) + ": 3, 2   RGB = 16, 32, 48   " + panel->ColorTypeName(ColorLampRed));
  QTest::mouseMove(Box(BoxRoofS), Cell(1, 0));
  EXPECT_EQ(Readout(), Text(232) + ": 1, 0   " + panel->ColorTypeName(ColorTransparent));
  // Off the view, and out of the box, nothing is read out.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Box(BoxRoofS), &leave);
  EXPECT_EQ(Readout(), QString());
}

// The readout changes on every move: it keeps its place and width, so the
// status bar is not laid out again and its other panel does not shift.
TEST_F(EditorAidsTest, TheReadoutKeepsItsPlaceWhileTheMouseMoves) {
  auto *readout = Find<QLabel>(&Form(), "PointerPanel");
  auto *status = Find<QLabel>(&Form(), "StatusPanel");
  QTest::mouseMove(Box(), Cell(3, 2));
  QCoreApplication::processEvents();
  const QRect wide = readout->geometry();
  const QRect statusPlace = status->geometry();
  EXPECT_GE(wide.width(), readout->sizeHint().width());
  QTest::mouseMove(Box(BoxRoofS), Cell(1, 0));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Box(BoxRoofS), &leave);
  QCoreApplication::processEvents();
  EXPECT_EQ(Readout(), QString());
  EXPECT_EQ(readout->geometry(), wide);
  EXPECT_EQ(status->geometry(), statusPlace);
}

// Moves within a view come faster than frames: the readout may skip texts
// but ends on the cell the mouse stopped at.
TEST_F(EditorAidsTest, TheReadoutEndsOnTheCellOfTheLastMove) {
  for (int x = 0; x < 6; ++x)
    QTest::mouseMove(Box(), Cell(x, 2));
  const QString last = Text(231) + ": 5, 2";
  EXPECT_TRUE(QTest::qWaitFor([&] { return Readout().startsWith(last); }, 1000))
      << Readout().toStdString();
}

TEST_F(EditorAidsTest, ThePixelGridFromTheOptionsMenuLinesTheCellsOfEveryEditor) {
  TVehicle &other = NewVehicle();
  TVehicleForm *second = Open(other);
  Side(1, 1) = 0x00FFFFFF;
  form->PaintAllViews();
  const QRgb white = DisplayColor(0x00FFFFFF, NightMode::Daylight);
  EXPECT_EQ(Box()->Image().pixel(4, 5) | 0xFF000000u, white);
  QAction *grid = Find<QAction>(&Form(), "iPixelGrid");
  ASSERT_TRUE(grid->isCheckable());
  EXPECT_EQ(grid->text(), "Pixel &grid"); // the main window's texts are taken once
  grid->trigger();
  EXPECT_TRUE(panel->PixelGrid());
  // The cell's first column is a line now; the rest keeps its colour, and the
  // vehicle's words stay as they are.
  EXPECT_NE(Box()->Image().pixel(4, 5) | 0xFF000000u, white);
  EXPECT_EQ(Box()->Image().pixel(5, 5) | 0xFF000000u, white);
  EXPECT_EQ(Side(1, 1), 0x00FFFFFFu);
  EXPECT_NE(second->Box(BoxRoofS)->Image().pixel(0, 1), TransparentColor);
  grid->trigger();
  EXPECT_EQ(Box()->Image().pixel(4, 5) | 0xFF000000u, white);
}

TEST_F(EditorAidsTest, FillEverywhereReplacesTheClickedColourWithoutAlt) {
  Side(0, 0) = 0x00000123;
  Side(20, 9) = 0x00000123;
  panel->PressTool(Tool::Fill);
  QCheckBox *everywhere = Find<QCheckBox>(panel, "cbFillEverywhere");
  // The fill tool's hint tells both ways to the replacement.
  EXPECT_EQ(Find<QToolButton>(panel, "tbFill")->toolTip(),
            "Fill (F)\nAlt+click, or the fill tool with “Fill everywhere”: replace the colour "
            "everywhere");
  EXPECT_EQ(everywhere->text(), "Fill everywhere");
  everywhere->click();
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(0, 0));
  EXPECT_EQ(Side(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(Side(20, 9), 0x00FFFFFFu);
  EXPECT_EQ(Side(1, 0), Transparent) << "not connected, not the same word: left alone";
  everywhere->click();
  QTest::mouseClick(Box(), Qt::RightButton, {}, Cell(5, 5));
  EXPECT_EQ(Side(5, 5), Transparent) << "the area fill of the right colour, Transparent";
}

TEST_F(EditorAidsTest, AClickThatChangesNoPixelTakesNoUndoStep) {
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(1, 1));
  ASSERT_TRUE(form->History().CanUndo());
  const int filled = form->History().FilledSlots();
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(1, 1)); // the same colour again
  panel->PressTool(Tool::Line);
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(4, 4)); // a line without a move
  EXPECT_EQ(form->History().FilledSlots(), filled);
  // One undo takes the stroke back.
  QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Side(1, 1), Transparent);
  EXPECT_FALSE(form->History().CanUndo());
}

} // namespace
} // namespace kwy::test
