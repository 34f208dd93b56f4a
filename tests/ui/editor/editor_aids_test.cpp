#include "editor_fixture.h"

#include "core/lang/lang_format.h"
#include "render/display_color.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QToolButton>

namespace kwy::test {
namespace {

// What the editor offers besides drawing: the pointer readout, the pixel
// grid, the fill tool's option and an undo history that keeps only changes.
class EditorAidsTest : public SideViewEditorTest {
protected:
  QString Readout() { return Find<QLabel>(&Form(), "PointerPanel")->text(); }
  // The readout ends on `text` (moves within a view show at most once a
  // frame).
  bool ReadoutEndsOn(const QString &text) {
    return QTest::qWaitFor([&] { return Readout() == text; }, 1000);
  }
  // The readout of cell (3, 2) of the left side holding `word`.
  QString CellText(int x, int row, const QString &colour) {
    return FormatLangText(Text(226), Text(231), x, row, 9 - row) + colour;
  }
};

TEST_F(EditorAidsTest, TheStatusBarReadsOutTheCellUnderTheMouse) {
  Side(3, 2) = MakePixelWord(ColorLampRed, 0x302010);
  QTest::mouseMove(Box(), Cell(3, 2));
  // The side is 10 rows high: row 2 is row 7 from the bottom, as steam
  // points count it.
  EXPECT_EQ(Readout(), FormatLangText(Text(226), Text(231), 3, 2, 7) + "   RGB = 16, 32, 48   " +
                           panel->ColorTypeName(ColorLampRed));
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

// Fault: the readout followed the mouse only. Under a mouse that does not
// move, a click, a paste, an undo and a zoom change what lies under it.
TEST_F(EditorAidsTest, TheReadoutFollowsWhatChangesUnderAStillMouse) {
  const QString transparent = "   " + panel->ColorTypeName(ColorTransparent);
  const QString white = "   RGB = 255, 255, 255   " + panel->ColorTypeName(ColorNormal);
  QTest::mouseMove(Box(), Cell(3, 2));
  // Where it stays; the window system learns of it too, as it tells boxes
  // that move away from the mouse that it left them.
  const QPoint mouse = Box()->mapToGlobal(Cell(3, 2));
  QCursor::setPos(mouse);
  ASSERT_TRUE(ReadoutEndsOn(CellText(3, 2, transparent))) << Readout().toStdString();
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(3, 2)); // the pen sets it white
  EXPECT_TRUE(ReadoutEndsOn(CellText(3, 2, white))) << Readout().toStdString();
  QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(ReadoutEndsOn(CellText(3, 2, transparent))) << Readout().toStdString();

  // A paste onto the cell.
  Side(9, 9) = 0x00FFFFFF;
  form->SetSelection({BoxLeft, BoxLeft, 9, 9 + shift, 9, 9 + shift});
  form->CopySelection();
  form->SetSelection({BoxLeft, BoxLeft, 3, 2 + shift, 3, 2 + shift});
  form->PasteSelection();
  EXPECT_TRUE(ReadoutEndsOn(CellText(3, 2, white))) << Readout().toStdString();
  QTest::keyClick(Box(), Qt::Key_Escape); // no selection

  // Zoomed in around the cell, the readout still names it; at zoom 1 the
  // mouse is below the box's 10 rows.
  QTest::keyClick(Box(), Qt::Key_Plus);
  EXPECT_TRUE(ReadoutEndsOn(CellText(3, 2, white))) << Readout().toStdString();
  QTest::keyClick(Box(), Qt::Key_0, Qt::ControlModifier);
  ASSERT_EQ(form->CurrentScreenZoom(), 1);
  EXPECT_TRUE(ReadoutEndsOn(QString())) << Readout().toStdString();
  // Zoomed back in (about the middle, the mouse being beside the views), the
  // readout names the cell the box brought under the mouse.
  for (int step = 0; step < 4; ++step)
    QTest::keyClick(Box(), Qt::Key_Plus);
  Flush(); // the scroll box takes its new ranges
  const QPoint at = Box()->mapFromGlobal(mouse);
  const QPoint under(at.x() / form->CurrentScreenZoom(), at.y() / form->CurrentScreenZoom());
  ASSERT_TRUE(QRect(0, 0, 32, 10).contains(under));
  EXPECT_TRUE(ReadoutEndsOn(CellText(
      under.x(), under.y(), Side(under.x(), under.y()) == Transparent ? transparent : white)))
      << Readout().toStdString();
  // With the box zoomed away from it, the mouse moves on over the
  // background: it is over no cell when the box comes back to where it was.
  QTest::keyClick(Box(), Qt::Key_0, Qt::ControlModifier);
  QWidget *viewport = form->findChild<QAbstractScrollArea *>("ScrollBox")->viewport();
  QTest::mouseMove(viewport, viewport->rect().bottomRight() - QPoint(10, 10));
  for (int step = 0; step < 4; ++step)
    QTest::keyClick(Box(), Qt::Key_Plus);
  Flush();
  EXPECT_TRUE(ReadoutEndsOn(QString())) << Readout().toStdString();
}

} // namespace
} // namespace kwy::test
