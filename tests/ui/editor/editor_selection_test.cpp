#include "editor_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

namespace kwy::test {
namespace {

inline constexpr PixelWord White = 0x00FFFFFF; // the left colour at start

// The selection in a real editor, driven by synthetic mouse and key events.
class EditorSelectionTest : public SideViewEditorTest {
protected:
  void SetUp() override {
    SideViewEditorTest::SetUp();
    panel->PressTool(Tool::Select);
  }

  std::optional<PixelRect> Selected() { return form->Tools().GetSelection(); }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(Box(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Box(), (from + to) / 2);
    QTest::mouseMove(Box(), to);
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, to);
  }
  void Key(QKeySequence keys) {
    QTest::keyClick(Box(), Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
  }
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
  EXPECT_EQ(Find<QLabel>(panel, "SelLabel")->text(), Text(101) + " 6 x 6");

  // The designed clicks still set one corner each.
  QTest::mouseClick(Box(), Qt::RightButton, {}, Cell(9, 9));
  EXPECT_EQ(Selected(), (PixelRect{2, 1 + shift, 9, 9 + shift}));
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
  EXPECT_EQ(shown.pixel(4, 4) | 0xFF000000u, 0xFFFFFFFFu);
  EXPECT_EQ(shown.pixel(5, 4) | 0xFF000000u, 0xFF000000u);
  EXPECT_EQ(shown.pixel(4, 5) | 0xFF000000u, 0xFF000000u);
  EXPECT_EQ(shown.pixel(15, 9) | 0xFF000000u, 0xFF000000u);
  EXPECT_EQ(shown.pixel(6, 6) | 0xFF000000u, 0xFFFFFFFFu) << "inside, the cell as it is";
}

TEST_F(EditorSelectionTest, DraggingTheSelectionMovesItsPixelsAsOneUndoStep) {
  Side(1, 1) = 0x000000FF;
  Side(2, 2) = 0x0000FF00;
  Drag(Cell(1, 1), Cell(2, 2));
  ASSERT_EQ(Selected(), (PixelRect{1, 1 + shift, 2, 2 + shift}));
  Drag(Cell(2, 1), Cell(6, 4)); // from inside: by (4, 3)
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
  Key(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Side(1, 1), 0x00123456u);
  EXPECT_EQ(Selected(), (PixelRect{1, 1 + shift, 2, 1 + shift}));
  Key(QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(Selected(), (PixelRect{1, 2 + shift, 2, 2 + shift}));
  EXPECT_TRUE(prompter.Records().empty());
}

TEST_F(EditorSelectionTest, CopyCutAndPasteKeysActAsTheEditMenusItems) {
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

  Side(3, 3) = 0x60ABCDEF;
  Drag(Cell(3, 3), Cell(4, 3));
  Key(QKeySequence(Qt::CTRL | Qt::Key_X));
  EXPECT_EQ(Side(3, 3), Transparent);
  ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("KWY_Image"));
  Drag(Cell(8, 8), Cell(8, 8)); // a click: the first corner alone
  QTest::mouseClick(Box(), Qt::RightButton, {}, Cell(8, 8));
  Key(QKeySequence(Qt::CTRL | Qt::Key_V));
  EXPECT_EQ(Side(8, 8), 0x60ABCDEFu);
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

} // namespace
} // namespace kwy::test
