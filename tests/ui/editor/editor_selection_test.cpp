/*
 * Drives the select tool in a side view with synthetic mouse and key events and checks the pixels,
 * the selected rectangle and the undo history after them. A press outside the selection starts a
 * new frame, while a press inside it drags the pixels, so the order of drags and clicks decides
 * what each test exercises. Moved and pasted pixels float over the picture until they are set
 * down, and several tests check that what they pass over comes back. Cells and side pixels count
 * rows from the top of the side, but the selection counts them from the top of the buffer, hence
 * the shift added to expected rows.
 */
#include "editor_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

namespace kwy::test {
namespace {

inline constexpr PixelWord White = 0x00FFFFFF; // the left colour at start

// The selection in a real editor, driven by synthetic mouse and key events.
class EditorSelectionTest : public SideViewEditorTest {
protected:
  // The base set-up comes first, as it provides the panel; without the select tool pressed, the
  // mouse events below would go to another tool.
  void SetUp() override {
    SideViewEditorTest::SetUp();
    panel->PressTool(Tool::Select);
  }

  // Empty when nothing is selected, which the tests read as false.
  std::optional<PixelRect> Selected() { return form->Tools().GetSelection(); }
  // What this does depends on where it starts: outside the selection it spans a new one, inside it
  // moves the pixels. With both ends in one cell it amounts to a click. The stop halfway gives the
  // editor an intermediate position, as a real mouse would.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(Box(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Box(), (from + to) / 2);
    QTest::mouseMove(Box(), to);
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, to);
  }
  // Sends just the first key combination of the sequence, and sends it to the side view's box,
  // even when the mouse was last over another box.
  void Key(QKeySequence keys) {
    QTest::keyClick(Box(), Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
  }
  // Null if the form has no action of that name, so a test must know the item exists before using
  // it.
  QAction *Item(const char *name) { return form->findChild<QAction *>(name); }
};

TEST_F(EditorSelectionTest, ADragSpansTheFrameAsItGrowsAndClicksSetTheCorners) {
  QTest::mousePress(Box(), Qt::LeftButton, {}, Cell(2, 1));
  QTest::mouseMove(Box(), Cell(5, 3));
  EXPECT_EQ(Selected(), (PixelRect{2, 1 + shift, 5, 3 + shift}));
  // The frame shows while the mouse is held: its top right corner lies on
  // the right edge of cell (5, 1).
  EXPECT_EQ(Box()->Image().pixel(5 * 4 + 3, 1 * 4) | 0xFF000000u, 0xFFFFFFFFu);
  QTest::mouseMove(Box(), Cell(7, 6));
  QTest::mouseRelease(Box(), Qt::LeftButton, {}, Cell(7, 6));
  EXPECT_EQ(Selected(), (PixelRect{2, 1 + shift, 7, 6 + shift}));
  // Both corner cells count: 7 - 2 + 1 = 6 columns and 6 - 1 + 1 = 6 rows.
  EXPECT_EQ(Find<QLabel>(panel, "SelLabel")->text(), Text(101) + " 6 x 6");

  // The designed clicks still set one corner each.
  QTest::mouseClick(Box(), Qt::RightButton, {}, Cell(9, 9));
  EXPECT_EQ(Selected(), (PixelRect{2, 1 + shift, 9, 9 + shift}));
  // The left click moves the first corner to (12, 0) while the second stays at (9, 9). The first
  // now lies to the right of the second, and the rectangle still comes out ordered: columns 9 to
  // 12, rows 0 to 9.
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(12, 0));
  EXPECT_EQ(Selected(), (PixelRect{9, shift, 12, 9 + shift}));
  EXPECT_TRUE(prompter.Records().empty());
  EXPECT_EQ(host.changes, 0);
}

TEST_F(EditorSelectionTest, TheFrameShowsOverWhitePixels) {
  for (int row = 0; row < 10; ++row)
    for (int x = 0; x < 32; ++x)
      Side(x, row) = White;
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(1, 1));
  QTest::mouseClick(Box(), Qt::RightButton, {}, Cell(3, 2));
  // The frame runs along the outermost screen pixels of cells (1, 1) to
  // (3, 2): screen pixels 4 to 15 across, 4 to 11 down. Its dots are white
  // and the pixels between them black, so it shows over white cells.
  const QImage &shown = Box()->Image();
  // Setting the alpha bits on the pixel leaves just the colour to compare.
  EXPECT_EQ(shown.pixel(4, 4) | 0xFF000000u, 0xFFFFFFFFu);
  EXPECT_EQ(shown.pixel(5, 4) | 0xFF000000u, 0xFF000000u);
  EXPECT_EQ(shown.pixel(4, 5) | 0xFF000000u, 0xFF000000u);
  // On the right edge, in cell (3, 2), which covers screen pixels 12 to 15 across and 8 to 11
  // down.
  EXPECT_EQ(shown.pixel(15, 9) | 0xFF000000u, 0xFF000000u);
  EXPECT_EQ(shown.pixel(6, 6) | 0xFF000000u, 0xFFFFFFFFu) << "inside, the cell as it is";
}

TEST_F(EditorSelectionTest, DraggingTheSelectionMovesItsPixelsAsOneUndoStep) {
  Side(1, 1) = 0x000000FF;
  Side(2, 2) = 0x0000FF00;
  Drag(Cell(1, 1), Cell(2, 2));
  ASSERT_EQ(Selected(), (PixelRect{1, 1 + shift, 2, 2 + shift}));
  Drag(Cell(2, 1), Cell(6, 4)); // from inside: by (4, 3)
  // The offset (4, 3) takes (1, 1) to (5, 4) and (2, 2) to (6, 5); the cells left behind turn
  // transparent.
  EXPECT_EQ(Side(5, 4), 0x000000FFu);
  EXPECT_EQ(Side(6, 5), 0x0000FF00u);
  EXPECT_EQ(Side(1, 1), Transparent);
  EXPECT_EQ(Selected(), (PixelRect{5, 4 + shift, 6, 5 + shift}));
  EXPECT_GT(host.changes, 0);
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Side(1, 1), 0x000000FFu);
  EXPECT_EQ(Side(5, 4), Transparent);
  EXPECT_FALSE(form->History().CanUndo()) << "the move was one step";
}

TEST_F(EditorSelectionTest, ArrowKeysMoveTheSelectionAndDeleteClearsIt) {
  Side(0, 0) = 0x00123456;
  Drag(Cell(0, 0), Cell(1, 0));
  Key(QKeySequence(Qt::Key_Right));
  Key(QKeySequence(Qt::Key_Down));
  Key(QKeySequence(Qt::Key_Down));
  EXPECT_EQ(Side(1, 2), 0x00123456u);
  EXPECT_EQ(Side(0, 0), Transparent);
  EXPECT_EQ(Selected(), (PixelRect{1, 2 + shift, 2, 2 + shift}));
  Key(QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(Side(1, 2), Transparent);
  // Each press was a step; the frame goes back with the pixels.
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Side(1, 2), 0x00123456u);
  // The first undo took back the deletion, this one the last press of Down, so pixel and frame
  // both return to row 1.
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Side(1, 1), 0x00123456u);
  EXPECT_EQ(Selected(), (PixelRect{1, 1 + shift, 2, 1 + shift}));
  Key(QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(Selected(), (PixelRect{1, 2 + shift, 2, 2 + shift}));
  EXPECT_TRUE(prompter.Records().empty());
}

TEST_F(EditorSelectionTest, CopyCutAndPasteKeysActAsTheEditMenusItems) {
  // The menu is never opened here, so its signal is emitted by hand before the items' states are
  // read.
  emit form->EditMenu()->aboutToShow();
  const std::pair<const char *, QKeySequence> keys[] = {
      {"iCut", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"iCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {"iPaste", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {"iDelete", QKeySequence(Qt::Key_Delete)}};
  for (const auto &[name, sequence] : keys) {
    ASSERT_NE(Item(name), nullptr) << name;
    EXPECT_EQ(Item(name)->shortcut(), sequence) << name;
    EXPECT_FALSE(Item(name)->isEnabled()) << name << " without a selection";
  }
  // Without a selection the keys do nothing, and say nothing.
  Key(QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_TRUE(prompter.Records().empty());

  // The top byte is set too, so the paste below must bring back the whole word and not just its
  // colour.
  Side(3, 3) = 0x60ABCDEF;
  Drag(Cell(3, 3), Cell(4, 3));
  Key(QKeySequence(Qt::CTRL | Qt::Key_X));
  EXPECT_EQ(Side(3, 3), Transparent);
  ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("KWY_Image"));
  Drag(Cell(8, 8), Cell(8, 8)); // a click: the first corner alone
  // The second corner on the same cell completes a selection of one cell, whose top left is where
  // the paste lands.
  QTest::mouseClick(Box(), Qt::RightButton, {}, Cell(8, 8));
  Key(QKeySequence(Qt::CTRL | Qt::Key_V));
  EXPECT_EQ(Side(8, 8), 0x60ABCDEFu);
  // A new value tells the two clipboard contents apart: were the copy to fail, the next paste
  // would still bring the word that was cut.
  Side(8, 8) = 0x00000001;
  Key(QKeySequence(Qt::CTRL | Qt::Key_C));
  Drag(Cell(0, 0), Cell(0, 0));
  QTest::mouseClick(Box(), Qt::RightButton, {}, Cell(0, 0));
  Key(QKeySequence(Qt::CTRL | Qt::Key_V));
  EXPECT_EQ(Side(0, 0), 0x00000001u);
  emit form->EditMenu()->aboutToShow();
  for (const auto &[name, sequence] : keys)
    EXPECT_TRUE(Item(name)->isEnabled()) << name;
}

// Fault: each arrow press dropped the selection and lifted it again, so what
// it passed over was lost. A run of presses floats it as a drag does.
TEST_F(EditorSelectionTest, ArrowKeysCarryTheSelectionOverPixelsAndBack) {
  // The longer vehicle has room for columns up to 36; the form must load the new length before the
  // drag.
  vehicle->Length = 48;
  form->LoadProperties();
  // Each cell gets its own word, for example 0x1E0001 at column 30, row 1, so a pixel lost or put
  // in the wrong place shows.
  for (int x = 30; x <= 36; ++x)
    for (int row = 1; row <= 4; ++row)
      Side(x, row) = PixelWord(0x10000 * x + row);
  const TVehicle before(*vehicle);
  Drag(Cell(30, 1), Cell(33, 4));
  // Columns 30 to 33 end at 33 to 36, having passed over the pixels in 34 to 36, which must
  // reappear on the way back.
  for (int k = 0; k < 3; ++k)
    Key(QKeySequence(Qt::Key_Right));
  EXPECT_EQ(Selected(), (PixelRect{33, 1 + shift, 36, 4 + shift}));
  for (int k = 0; k < 3; ++k)
    Key(QKeySequence(Qt::Key_Left));
  EXPECT_EQ(Selected(), (PixelRect{30, 1 + shift, 33, 4 + shift}));
  for (int x = 30; x <= 36; ++x)
    for (int row = 1; row <= 4; ++row)
      EXPECT_EQ(Side(x, row), before.ViewBuffer(BoxLeft, LayerNormal).At(x, row + shift))
          << x << ", " << row;
}

TEST_F(EditorSelectionTest, EscapeGivesUpADragAndDeselects) {
  Side(2, 2) = 0x00ABCDEF;
  Drag(Cell(2, 2), Cell(3, 3));
  QTest::mousePress(Box(), Qt::LeftButton, {}, Cell(2, 2));
  QTest::mouseMove(Box(), Cell(6, 5));
  ASSERT_EQ(Side(6, 5), 0x00ABCDEFu);
  Key(QKeySequence(Qt::Key_Escape));
  EXPECT_EQ(Side(2, 2), 0x00ABCDEFu) << "the pixels are back";
  EXPECT_EQ(Side(6, 5), Transparent);
  // The button is still down after Escape; the rest of this gesture must neither move the pixels
  // nor span a new frame.
  QTest::mouseMove(Box(), Cell(8, 5));
  QTest::mouseRelease(Box(), Qt::LeftButton, {}, Cell(8, 5));
  EXPECT_EQ(Selected(), (PixelRect{2, 2 + shift, 3, 3 + shift}));
  EXPECT_EQ(Side(8, 5), Transparent);
  EXPECT_EQ(host.changes, 0);
  // With no drag under way, Escape drops the selection itself.
  Key(QKeySequence(Qt::Key_Escape));
  EXPECT_FALSE(Selected());
  EXPECT_TRUE(Find<QLabel>(panel, "SelLabel")->text().isEmpty());
  EXPECT_FALSE(Find<QPushButton>(panel, "bCopy")->isEnabled());
}

TEST_F(EditorSelectionTest, SelectAllAndDeselectAreInTheEditMenuWithTheirKeys) {
  emit form->EditMenu()->aboutToShow();
  EXPECT_TRUE(Item("iSelectAll")->isEnabled());
  EXPECT_FALSE(Item("iDeselect")->isEnabled()) << "nothing to deselect";
  EXPECT_EQ(Item("iSelectAll")->text(), Text(84));
  EXPECT_EQ(Item("iSelectAll")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  // The item has two key combinations, written into its text after a tab, which Qt menus show in
  // the shortcut column.
  EXPECT_EQ(Item("iDeselect")->text(), Text(85) + "\tCtrl+Shift+A, Ctrl+D");
  // Ctrl+A selects the view under the mouse, else the box used last.
  QTest::mouseMove(Box(BoxRoofS), Cell(1, 1));
  Key(QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_EQ(form->Selection().SelBox1, BoxRoofS);
  // The roof is selected from row 0, with no shift, and is half the vehicle's length high: rows 0
  // to 15 for a length of 32.
  EXPECT_EQ(Selected(),
            (PixelRect{0, 0, vehicle->Width[LayerNormal] - 1, vehicle->Length / 2 - 1}));
  for (const QKeySequence &keys :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_D)}) {
    Key(keys);
    EXPECT_FALSE(Selected());
    // Once the roof box is told the mouse has left, no view is under it, and Ctrl+A falls back to
    // the box clicked next. The second round therefore deselects a side selection, the first a
    // roof one.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Box(BoxRoofS), &leave);
    QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(0, 0)); // the box used last
    Key(QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(Selected(), (PixelRect{0, shift, vehicle->Length - 1, 9 + shift}));
  }
}

TEST_F(EditorSelectionTest, APastedPictureFloatsSelectedUntilAClickSetsItDown) {
  // The ground differs in every column, so each cell uncovered later can be told from its
  // neighbours and from the two copied words.
  for (int x = 0; x < 8; ++x)
    Side(x, 5) = PixelWord(0x00100000 + x);
  Side(0, 0) = 0x00000A01;
  Side(1, 0) = 0x00000A02;
  Drag(Cell(0, 0), Cell(1, 0));
  Key(QKeySequence(Qt::CTRL | Qt::Key_C));
  Drag(Cell(2, 5), Cell(2, 5));
  QTest::mouseClick(Box(), Qt::RightButton, {}, Cell(2, 5));
  Key(QKeySequence(Qt::CTRL | Qt::Key_V));
  EXPECT_EQ(Selected(), (PixelRect{2, 5 + shift, 3, 5 + shift})) << "the picture is selected";
  // Two steps take the picture from columns 2 and 3 to 4 and 5.
  Key(QKeySequence(Qt::Key_Right));
  Key(QKeySequence(Qt::Key_Right));
  EXPECT_EQ(Side(2, 5), 0x00100002u) << "what the picture covered shows again";
  EXPECT_EQ(Side(3, 5), 0x00100003u);
  EXPECT_EQ(Side(4, 5), 0x00000A01u);
  // One cell to the right: the picture now covers columns 5 and 6, and column 4 shows its ground
  // again.
  Drag(Cell(5, 5), Cell(6, 5)); // dragged on from inside
  EXPECT_EQ(Side(4, 5), 0x00100004u);
  EXPECT_EQ(Side(6, 5), 0x00000A02u);
  // A click outside sets it down; the next paste covers what is there now.
  QTest::mouseClick(Box(), Qt::LeftButton, {}, Cell(0, 8));
  EXPECT_EQ(Side(5, 5), 0x00000A01u);
  EXPECT_EQ(Side(6, 5), 0x00000A02u);
}

} // namespace
} // namespace kwy::test
