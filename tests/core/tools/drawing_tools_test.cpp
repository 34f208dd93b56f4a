#include "core/prompt/scripted_prompter.h"
#include "core/tools/drawing_tools.h"
#include "core/undo/undo_history.h"

#include <gtest/gtest.h>

#include <set>

using namespace kwy;

namespace {

inline constexpr PixelWord Left = 0x00FFFFFF;
inline constexpr PixelWord Right = 0x000000FF;

// An editor as the drawing tools see it: a vehicle shown in the normal layer
// and display variant (box t shows view t), the panel's tool and colours,
// and a record of what the tools asked for.
class FakeHost : public DrawingHost {
public:
  TVehicle &Vehicle() const override { return *vehicle; }
  int Layer() const override { return layer; }
  int ScreenZoom(int l) const override { return zoom[std::size_t(l)]; }
  int DisplayMode() const override { return DisplayNormal; }
  void PaintView(int tag) override { painted.insert(tag); }
  void PaintViewArea(int tag, const QRect &area) override {
    painted.insert(tag);
    paintedAreas.push_back(area);
  }
  void MarkModified() override { ++modified; }
  void SetSteamCursor(bool placing) override { steamCursor = placing; }
  int SteamSelectedRow() const override { return steamRow; }
  void ShowSteamDialog() override { ++steamDialogs; }
  Tool CurrentTool() const override { return tool; }
  FillMode CurrentFillMode() const override { return fill; }
  PixelWord MouseColor(int slot) const override { return colors[std::size_t(slot)]; }
  void SetMouseColor(int slot, PixelWord word, TypeList list) override {
    colors[std::size_t(slot)] = word;
    typeUpdated = list == TypeList::Update;
  }
  void UpdateSelectionInfo() override { ++selectionInfos; }
  bool SingleSelection() const override { return single; }
  void CopySelectionToAll() override { ++selectionCopies; }
  Prompter &Prompts() const override { return prompter; }
  QString Text(int number) const override { return QString::number(number); }

  std::unique_ptr<TVehicle> vehicle = std::make_unique<TVehicle>();
  int layer = LayerNormal;
  std::array<int, LayerCount> zoom{1, 2, 4};
  Tool tool = Tool::Pen;
  FillMode fill = FillMode::Area;
  std::array<PixelWord, 2> colors{Left, Right};
  bool single = false;
  int steamRow = -1;
  mutable ScriptedPrompter prompter;

  std::set<int> painted;
  std::vector<QRect> paintedAreas;
  int modified = 0;
  bool steamCursor = false;
  int steamDialogs = 0;
  bool typeUpdated = false;
  int selectionInfos = 0;
  int selectionCopies = 0;
};

// Drives the tools with events at vehicle pixels of a box (each the centre
// of its cell at the normal layer's zoom 4). Side boxes take rows of the
// extent here, as the user sees them; the buffer rows lie `shift` lower.
class DrawingToolsTest : public ::testing::Test {
protected:
  explicit DrawingToolsTest(UndoSteps steps = UndoSteps::EveryOperation)
      : tools(host, history, steps) {
    host.vehicle->SideHeight[LayerNormal] = 10; // side extents: buffer rows 4 to 13
    host.vehicle->Width[LayerNormal] = 8;
  }

  static constexpr int shift = 4;
  static QPoint At(int x, int row) { return {x * 4 + 2, row * 4 + 1}; }

  ViewMouseEvent Event(int tag, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
                       Qt::KeyboardModifiers modifiers = {}) {
    return {tag, button, held, modifiers, pos};
  }
  void Press(QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {},
             int tag = BoxLeft) {
    held |= button;
    tools.MouseDown(Event(tag, pos, button, held, mods));
  }
  void Move(QPoint pos, Qt::KeyboardModifiers mods = {}, int tag = BoxLeft) {
    tools.MouseMove(Event(tag, pos, Qt::NoButton, held, mods));
  }
  void Release(QPoint pos, Qt::MouseButton button = Qt::LeftButton, int tag = BoxLeft) {
    held &= ~Qt::MouseButtons(button);
    tools.MouseUp(Event(tag, pos, button, held));
  }
  void Click(QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {},
             int tag = BoxLeft) {
    Press(pos, button, mods, tag);
    Release(pos, button, tag);
  }

  PixelWord &Side(int x, int row) {
    return host.vehicle->ViewBuffer(BoxLeft, LayerNormal).At(x, row + shift);
  }
  void FillExtent(PixelWord word) {
    for (int row = 0; row < 10; ++row)
      for (int x = 0; x < host.vehicle->Length; ++x)
        Side(x, row) = word;
  }
  // The pixels of the left side's extent that are not transparent.
  std::set<std::pair<int, int>> Drawn() {
    std::set<std::pair<int, int>> cells;
    for (int row = 0; row < 10; ++row)
      for (int x = 0; x < host.vehicle->Length; ++x)
        if (Side(x, row) != Transparent)
          cells.insert({x, row});
    return cells;
  }

  FakeHost host;
  UndoHistory history;
  DrawingTools tools;
  Qt::MouseButtons held;
};

using Cells = std::set<std::pair<int, int>>;

} // namespace

TEST_F(DrawingToolsTest, PositionsMapToPixelsOfTheExtentWithTheRowShift) {
  struct Case {
    int tag;
    QPoint pos;
    std::optional<QPoint> pixel;
  };
  const Case cases[] = {
      {BoxLeft, {0, 0}, QPoint(0, shift)},    {BoxLeft, {7, 39}, QPoint(1, 9 + shift)},
      {BoxLeft, {127, 0}, QPoint(31, shift)}, {BoxLeft, {128, 0}, std::nullopt}, // past the length
      {BoxLeft, {0, 40}, std::nullopt},                                          // below the extent
      {BoxLeft, {-1, 0}, std::nullopt}, // left of the box, though -1 div 4 is 0
      {BoxLeft, {0, -3}, std::nullopt},       {BoxRight, {4, 4}, QPoint(1, 1 + shift)},
      {BoxRoofS, {4, 4}, QPoint(1, 1)},  // end boxes have no shift
      {BoxRoofS, {32, 0}, std::nullopt}, // the roof is 8 wide
      {BoxCount, {0, 0}, std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(tools.PixelAt(c.tag, c.pos), c.pixel)
        << c.tag << " " << c.pos.x() << "," << c.pos.y();

  host.zoom[LayerNormal] = 1;
  EXPECT_EQ(tools.PixelAt(BoxLeft, {31, 9}), QPoint(31, 9 + shift));
}

TEST_F(DrawingToolsTest, PenStrokesAreGapFreeAndRestartWhereTheyComeBack) {
  Press(At(2, 1));
  EXPECT_EQ(Drawn(), (Cells{{2, 1}})); // the press sets one pixel
  Move(At(6, 3));                      // a fast move: joined by the line's cells
  EXPECT_EQ(Drawn(), (Cells{{2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}));
  Move({-20, 0});  // out of the box: nothing
  Move(At(10, 3)); // back: a fresh start, no line from (6, 3)
  EXPECT_EQ(Drawn().count({8, 3}), 0u);
  EXPECT_EQ(Side(10, 3), Left);
  Move(At(10, 5));
  EXPECT_EQ(Side(10, 4), Left);
  Release(At(10, 5));

  // A new stroke does not join the last one.
  Press(At(20, 0));
  EXPECT_EQ(Side(15, 2), Transparent);
  EXPECT_EQ(Side(20, 0), Left);
  Release(At(20, 0));
  EXPECT_TRUE(host.painted.count(BoxLeft));
  EXPECT_GT(host.modified, 0);
}

TEST_F(DrawingToolsTest, PenMovesAskToShowOnlyTheCellsOfTheirStroke) {
  Press(At(2, 1));
  Move(At(6, 3));
  Move(At(5, 0));
  Release(At(5, 0));
  // Box pixels at zoom 4: the extent's rows, not the buffer's.
  EXPECT_EQ(host.paintedAreas, (std::vector<QRect>{{8, 4, 4, 4}, {8, 4, 20, 12}, {20, 0, 8, 16}}));
  EXPECT_EQ(tools.BoxArea(BoxRoofS, PixelRect{1, 2, 1, 2}), QRect(4, 8, 4, 4)); // no shift
  EXPECT_EQ(tools.BoxArea(BoxCount, PixelRect{1, 2, 1, 2}), QRect());

  // Other tools change more than their cells and ask for whole boxes.
  host.paintedAreas.clear();
  host.tool = Tool::Line;
  Press(At(1, 1));
  Move(At(4, 4));
  Release(At(4, 4));
  EXPECT_TRUE(host.paintedAreas.empty());
}

TEST_F(DrawingToolsTest, ADragNeverSpillsIntoAnotherBox) {
  Press(At(1, 1));
  Move(At(2, 2), {}, BoxRoofS);
  Release(At(2, 2), Qt::LeftButton, BoxRoofS);
  EXPECT_EQ(host.vehicle->ViewBuffer(BoxRoofS, LayerNormal).At(2, 2), Transparent);
  EXPECT_EQ(Drawn(), (Cells{{1, 1}}));
  // Moves without a button held and presses of the middle button do nothing.
  Move(At(3, 3));
  Press(At(4, 4), Qt::MiddleButton);
  EXPECT_EQ(Drawn(), (Cells{{1, 1}}));
}

TEST_F(DrawingToolsTest, ButtonsChooseTheColourAndLeftWins) {
  Click(At(0, 0), Qt::RightButton);
  EXPECT_EQ(Side(0, 0), Right);
  Press(At(1, 0), Qt::RightButton);
  Press(At(1, 0), Qt::LeftButton); // both held
  EXPECT_EQ(Side(1, 0), Left);
  Move(At(2, 0));
  EXPECT_EQ(Side(2, 0), Left);
}

TEST_F(DrawingToolsTest, LinesHaveTheirExactCellsAndPreviewUntilRelease) {
  host.tool = Tool::Line;
  Press(At(0, 0));
  Move(At(2, 1));
  const DrawingTools::Drag drag = tools.CurrentDrag();
  EXPECT_EQ(drag.box, BoxLeft);
  EXPECT_EQ(drag.start, QPoint(0, shift));
  EXPECT_EQ(drag.end, QPoint(2, 1 + shift));
  EXPECT_EQ(drag.color, Left);
  EXPECT_TRUE(Drawn().empty()); // the pixels change at the release
  Move(At(3, 1));
  Release(At(3, 1));
  EXPECT_EQ(Drawn(), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  EXPECT_EQ(tools.CurrentDrag().start, QPoint(-1, -1));
  EXPECT_EQ(tools.CaptureBox(), -1);

  // Dragged away and back onto its start: that one pixel.
  Press(At(9, 9), Qt::RightButton);
  Move(At(15, 2));
  Move(At(9, 9));
  Release(At(9, 9), Qt::RightButton);
  EXPECT_EQ(Side(9, 9), Right);
  EXPECT_EQ(Drawn().size(), 5u);
}

TEST_F(DrawingToolsTest, AClickWithoutMoveDrawsNothingButRecordsAStep) {
  for (Tool tool : {Tool::Line, Tool::Rect}) {
    host.tool = tool;
    history.ClearUndo();
    Click(At(4, 4));
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(history.FilledSlots(), 2);
    EXPECT_TRUE(history.CanUndo());
  }
}

TEST_F(DrawingToolsTest, RectanglesAreFilledWithBothCorners) {
  host.tool = Tool::Rect;
  Press(At(5, 3), Qt::RightButton);
  Move(At(3, 4));
  Release(At(3, 4), Qt::RightButton);
  EXPECT_EQ(Drawn(), (Cells{{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}}));
  EXPECT_EQ(Side(4, 4), Right);
}

TEST_F(DrawingToolsTest, FillKeepsToTheExtentOrTheSelection) {
  // A side view whose buffer row above the extent holds the same word.
  host.tool = Tool::Fill;
  Click(At(5, 5));
  EXPECT_EQ(Drawn().size(), 32u * 10u);
  EXPECT_EQ(host.vehicle->ViewBuffer(BoxLeft, LayerNormal).At(5, shift - 1), Transparent);

  // Inside a selection the fill stops at its edges.
  host.tool = Tool::Select;
  Click(At(2, 2), Qt::LeftButton);
  Click(At(4, 3), Qt::RightButton);
  ASSERT_EQ(tools.GetSelection(), (PixelRect{2, 2 + shift, 4, 3 + shift}));
  host.tool = Tool::Fill;
  Click(At(3, 2), Qt::RightButton);
  EXPECT_EQ(Side(2, 2), Right);
  EXPECT_EQ(Side(4, 3), Right);
  EXPECT_EQ(Side(1, 2), Left);
  EXPECT_EQ(Side(5, 3), Left);
  EXPECT_EQ(Side(3, 4), Left);

  // The same word again changes nothing.
  const int steps = history.FilledSlots();
  Click(At(3, 2), Qt::RightButton);
  EXPECT_EQ(Side(2, 2), Right);
  EXPECT_EQ(history.FilledSlots(), steps + 1);
}

TEST_F(DrawingToolsTest, AltReplacesTheWordEverywhereInTheExtentOrSelection) {
  Side(0, 0) = 0x123;
  Side(31, 9) = 0x123;
  Side(15, 5) = 0x60000123;                          // another type of the same colour
  Click(At(31, 9), Qt::LeftButton, Qt::AltModifier); // with the pen pressed
  EXPECT_EQ(Side(0, 0), Left);
  EXPECT_EQ(Side(31, 9), Left);
  EXPECT_EQ(Side(15, 5), 0x60000123u);
  EXPECT_EQ(Side(1, 1), Transparent); // nothing is drawn besides

  // With the select tool, Alt still replaces; Alt with the fill tool fills.
  host.tool = Tool::Select;
  Click(At(0, 0), Qt::LeftButton);
  Click(At(0, 1), Qt::RightButton);
  Click(At(0, 0), Qt::RightButton, Qt::AltModifier);
  EXPECT_EQ(Side(0, 0), Right);
  EXPECT_EQ(Side(31, 9), Left); // outside the selection
}

TEST_F(DrawingToolsTest, CtrlOrThePipettePicksTheWordIntoTheButtonsSlot) {
  Side(7, 7) = 0x50102030;
  Click(At(7, 7), Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(host.colors[1], 0x50102030u);
  EXPECT_EQ(host.colors[0], Left);
  EXPECT_TRUE(host.typeUpdated);
  EXPECT_EQ(Side(7, 7), 0x50102030u); // the pen drew nothing
  EXPECT_EQ(history.FilledSlots(), 0);

  host.tool = Tool::ColorPick;
  Side(8, 7) = 0x0000AA00;
  Click(At(8, 7));
  EXPECT_EQ(host.colors[0], 0x0000AA00u);
}

TEST_F(DrawingToolsTest, TheSelectionNeedsBothCornersInOneBox) {
  struct Step {
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    int tag;
    QPoint pos;
    std::optional<PixelRect> selection;
  };
  const Step steps[] = {
      {Qt::LeftButton, Qt::ShiftModifier, BoxLeft, At(1, 1), std::nullopt},
      {Qt::RightButton, Qt::ShiftModifier, BoxRoofS, At(2, 3), std::nullopt},
      {Qt::RightButton, Qt::ShiftModifier, BoxLeft, At(0, 3),
       PixelRect{0, 1 + shift, 1, 3 + shift}},
      {Qt::LeftButton, Qt::ShiftModifier, BoxRoofS, At(5, 5), std::nullopt},
      {Qt::RightButton, Qt::ShiftModifier, BoxRoofS, At(2, 3), PixelRect{2, 3, 5, 5}},
  };
  for (const Step &s : steps) {
    Click(s.pos, s.button, s.mods, s.tag);
    EXPECT_EQ(tools.GetSelection(), s.selection) << s.tag;
  }
  EXPECT_EQ(host.selectionInfos, 5);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(host.selectionCopies, 0);

  // Moving a corner to another box repaints the box it leaves: its frame goes.
  host.painted.clear();
  Click(At(0, 0), Qt::LeftButton, Qt::ShiftModifier, BoxFrontS);
  EXPECT_EQ(host.painted, (std::set<int>{BoxRoofS, BoxFrontS}));

  host.single = true;
  host.tool = Tool::Select;
  Click(At(1, 1), Qt::LeftButton, {}, BoxRoofS);
  EXPECT_EQ(host.selectionCopies, 1);
}

TEST_F(DrawingToolsTest, TheSelectionIsClippedToAShrunkView) {
  host.tool = Tool::Select;
  Click(At(1, 1), Qt::LeftButton, {}, BoxRoofS);
  Click(At(7, 12), Qt::RightButton, {}, BoxRoofS);
  // The roof buffer is 16 wide: a corner beyond it after a change is clipped.
  SelectionCorners corners = tools.Selection();
  corners.x2 = 40;
  tools.SetSelection(corners);
  EXPECT_EQ(tools.GetSelection(), (PixelRect{1, 1, 15, 12}));
}

TEST_F(DrawingToolsTest, StrokesAreUndoSteps) {
  Click(At(0, 0));
  Press(At(1, 0));
  Move(At(3, 0));
  Release(At(3, 0));
  EXPECT_EQ(history.FilledSlots(), 3);
  ASSERT_TRUE(history.Undo(*host.vehicle));
  EXPECT_EQ(Drawn(), (Cells{{0, 0}}));
  ASSERT_TRUE(history.Undo(*host.vehicle));
  EXPECT_TRUE(Drawn().empty());
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(DrawingToolsTest, SteamPlacementAcceptsItsZoneOnly) {
  host.vehicle->SideHeight[LayerNormal] = 14;
  host.vehicle->Length = 20;
  // Rows counted up from the bottom row: y = 13 - (Y div 4).
  const auto row = [](int y) { return (13 - y) * 4 + 1; };
  struct Case {
    int tag;
    QPoint pos;
    bool placed;
  };
  const Case cases[] = {
      {BoxLeft, {8, row(4)}, true},  {BoxLeft, {8, row(13)}, true},
      {BoxLeft, {80, row(5)}, true}, // x = L, one past the last column
      {BoxLeft, {8, row(3)}, false}, {BoxRight, {8, row(5)}, false},
  };
  for (const Case &c : cases) {
    host.vehicle->SteamCount = 0;
    host.prompter.Answer(PromptAnswer::No);
    tools.StartSteamPlacement();
    EXPECT_TRUE(host.steamCursor);
    const int dialogs = host.steamDialogs;
    Click(c.pos, Qt::LeftButton, {}, c.tag);
    EXPECT_FALSE(tools.SteamPlacing()); // placed, or No ends it
    EXPECT_FALSE(host.steamCursor);
    EXPECT_EQ(host.steamDialogs, dialogs + 1);
    EXPECT_EQ(host.vehicle->SteamCount, c.placed ? 1 : 0) << c.pos.x() << "," << c.pos.y();
    EXPECT_EQ(host.prompter.ScriptUsedUp(), !c.placed);
    if (c.placed) {
      EXPECT_EQ(host.vehicle->Steam[0], c.pos.x() / 4);
      EXPECT_EQ(host.vehicle->Steam[1], 13 - (c.pos.y() / 4));
    }
    host.prompter = ScriptedPrompter();
  }
  EXPECT_TRUE(Drawn().empty()); // placement clicks never draw
}

TEST_F(DrawingToolsTest, SteamPlacementQuestionOffersAnotherTry) {
  host.vehicle->SideHeight[LayerNormal] = 14;
  host.vehicle->SteamCount = 2;
  host.vehicle->Steam = {1, 5, 3, 2, 6, 4, 1, 1, 1};
  host.steamRow = 1;
  tools.StartSteamPlacement();
  Click({8, 0}, Qt::LeftButton); // the top row: y = 13
  EXPECT_FALSE(tools.SteamPlacing());
  EXPECT_EQ(host.vehicle->Steam[3], 2);
  EXPECT_EQ(host.vehicle->Steam[4], 13);
  EXPECT_EQ(host.vehicle->Steam[5], 4); // the length stays
  EXPECT_EQ(host.vehicle->SteamCount, 2);

  tools.StartSteamPlacement();
  host.prompter.Answer(PromptAnswer::Yes);
  Click({8, 8}, Qt::LeftButton, {}, BoxRoofS); // wrong box: Yes keeps placing
  ASSERT_EQ(host.prompter.Records().size(), 1u);
  EXPECT_EQ(host.prompter.Records()[0].caption, "544");
  EXPECT_EQ(host.prompter.Records()[0].text, "559");
  EXPECT_EQ(host.prompter.Records()[0].buttons, PromptButtons::YesNo);
  EXPECT_TRUE(tools.SteamPlacing());
  Click({-1, 8}, Qt::LeftButton); // outside the box: ignored, no question
  EXPECT_TRUE(tools.SteamPlacing());
  EXPECT_EQ(host.prompter.Records().size(), 1u);
  tools.EndSteamPlacement(SteamPlacementEnd::NothingPlaced); // Escape
  EXPECT_FALSE(tools.SteamPlacing());
}

TEST_F(DrawingToolsTest, PasteAndTransformsNeedASelection) {
  const ImageBlock image{2, 1, {0x1, 0x2}};
  tools.PasteAtSelection(image);
  tools.TransformSelection(TransformKind::Rotate);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(host.modified, 0);
  EXPECT_EQ(history.FilledSlots(), 0);
}

TEST_F(DrawingToolsTest, PasteCoversFromTheSelectionsOriginToTheBufferEnd) {
  host.vehicle->Width[LayerNormal] = 16; // the roof's extent as wide as its buffer
  host.tool = Tool::Select;
  Click(At(12, 3), Qt::LeftButton, {}, BoxRoofS);
  Click(At(13, 4), Qt::RightButton, {}, BoxRoofS); // 2 x 2, at column W - 4
  const ImageBlock big{10, 10, std::vector<PixelWord>(100, 0x60ABCDEF)};
  tools.PasteAtSelection(big);
  const ConstViewPixels roof = host.vehicle->ViewBuffer(BoxRoofS, LayerNormal);
  int changed = 0;
  for (int y = 0; y < roof.height; ++y)
    for (int x = 0; x < roof.width; ++x)
      changed += roof.At(x, y) == 0x60ABCDEFu;
  EXPECT_EQ(changed, 4 * 10); // 4 columns arrive; the rows go on past the selection
  EXPECT_EQ(roof.At(15, 12), 0x60ABCDEFu);
  EXPECT_EQ(roof.At(12, 2), Transparent);
  EXPECT_EQ(history.FilledSlots(), 2);
  EXPECT_EQ(host.modified, 1);
}

TEST_F(DrawingToolsTest, AMirrorIsUndoneWithThePreviousStroke) {
  Click(At(0, 0));
  host.tool = Tool::Select;
  Click(At(0, 0), Qt::LeftButton);
  Click(At(3, 0), Qt::RightButton);
  tools.TransformSelection(TransformKind::MirrorHorizontal);
  EXPECT_EQ(Drawn(), (Cells{{3, 0}}));
  tools.TransformSelection(TransformKind::Rotate);
  tools.TransformSelection(TransformKind::Rotate);
  EXPECT_EQ(Drawn(), (Cells{{3, 0}})); // rotating twice restores
  ASSERT_TRUE(history.Undo(*host.vehicle));
  EXPECT_TRUE(Drawn().empty());
  ASSERT_TRUE(history.Redo(*host.vehicle));
  EXPECT_EQ(Drawn(), (Cells{{0, 0}})); // the stroke without the mirror
}

namespace {

// The tools as the editor makes them: only operations that change a pixel
// are undo steps.
class PixelChangesTest : public DrawingToolsTest {
protected:
  PixelChangesTest() : DrawingToolsTest(UndoSteps::PixelChanges) {}
};

// A window that brings parts of its boxes up to date after a drag, as the
// editor does.
class AreaHost : public FakeHost {
public:
  void PaintViewAreas(int tag, const std::vector<QRect> &areas) override {
    painted.insert(tag);
    for (const QRect &area : areas)
      previewAreas.push_back(area);
  }
  std::vector<QRect> previewAreas;
};

} // namespace

TEST_F(DrawingToolsTest, ASelectDragSpansARubberBandAndClicksKeepTheirCorners) {
  host.tool = Tool::Select;
  Press(At(2, 1));
  EXPECT_FALSE(tools.GetSelection()); // only the first corner lies in this box
  Move(At(5, 3));
  EXPECT_EQ(tools.GetSelection(), (PixelRect{2, 1 + shift, 5, 3 + shift}));
  EXPECT_TRUE(host.painted.count(BoxLeft)); // the frame shows as it grows
  Move(At(1, 0));
  EXPECT_EQ(tools.GetSelection(), (PixelRect{1, shift, 2, 1 + shift}));
  Move({-50, 500}); // past the edges: the band stops at the extent's
  Release({-50, 500});
  EXPECT_EQ(tools.GetSelection(), (PixelRect{0, 1 + shift, 2, 9 + shift}));
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(history.FilledSlots(), 0);

  // The clicks: left sets the first corner, right the second; a press that
  // stays in its cell is a click.
  Click(At(6, 6));
  EXPECT_EQ(tools.GetSelection(), (PixelRect{0, 6 + shift, 6, 9 + shift}));
  Click(At(7, 2), Qt::RightButton);
  EXPECT_EQ(tools.GetSelection(), (PixelRect{6, 2 + shift, 7, 6 + shift}));
  Press(At(9, 9));
  Move(At(9, 9) + QPoint(1, 1));
  Release(At(9, 9) + QPoint(1, 1));
  EXPECT_EQ(tools.GetSelection(), (PixelRect{7, 2 + shift, 9, 9 + shift}));

  // Shift spans a band with any tool.
  host.tool = Tool::Pen;
  Press(At(20, 2), Qt::LeftButton, Qt::ShiftModifier);
  Move(At(22, 4), Qt::ShiftModifier);
  Release(At(22, 4));
  EXPECT_EQ(tools.GetSelection(), (PixelRect{20, 2 + shift, 22, 4 + shift}));
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(DrawingToolsTest, DraggingInsideTheSelectionMovesItsPixelsAsOneStep) {
  Side(2, 1) = 0x111;
  Side(3, 2) = 0x222;
  Side(6, 3) = 0x666; // passed over on the way
  host.tool = Tool::Select;
  Click(At(2, 1));
  Click(At(3, 2), Qt::RightButton);
  Press(At(3, 1));
  EXPECT_FALSE(tools.MovingSelection());
  Move(At(7, 3)); // by (4, 2)
  EXPECT_TRUE(tools.MovingSelection());
  EXPECT_EQ(Side(6, 3), 0x111u);
  EXPECT_EQ(Side(2, 1), Transparent);
  Move(At(10, 5)); // by (7, 4): what it passed over shows as it was
  EXPECT_EQ(Side(6, 3), 0x666u);
  EXPECT_EQ(Side(9, 5), 0x111u);
  EXPECT_EQ(Side(10, 6), 0x222u);
  EXPECT_EQ(tools.GetSelection(), (PixelRect{9, 5 + shift, 10, 6 + shift}));
  Move(At(40, 40)); // past the edge: as far as the extent goes
  Release(At(40, 40));
  EXPECT_FALSE(tools.MovingSelection());
  EXPECT_EQ(tools.GetSelection(), (PixelRect{30, 8 + shift, 31, 9 + shift}));
  EXPECT_EQ(Drawn(), (Cells{{30, 8}, {31, 9}, {6, 3}}));
  EXPECT_GT(host.modified, 0);
  EXPECT_EQ(history.FilledSlots(), 2);
  // Undo and redo tell where the selection was and went, for its frame.
  const SelectionCorners moved = tools.Selection();
  ASSERT_EQ(history.UndoStep(*host.vehicle), UndoHistory::Step::Changed);
  EXPECT_EQ(Drawn(), (Cells{{2, 1}, {3, 2}, {6, 3}}));
  ASSERT_TRUE(history.StepSelection());
  EXPECT_EQ(history.StepSelection()->x1, 2);
  EXPECT_EQ(history.StepSelection()->y2, 2 + shift);
  ASSERT_EQ(history.RedoStep(*host.vehicle), UndoHistory::Step::Changed);
  ASSERT_TRUE(history.StepSelection());
  EXPECT_EQ(history.StepSelection()->x1, moved.x1);
  EXPECT_EQ(history.StepSelection()->y2, moved.y2);
  ASSERT_TRUE(history.Undo(*host.vehicle));
  EXPECT_FALSE(history.CanUndo());

  // A click inside without a move sets the first corner there.
  const int modified = host.modified;
  Click(At(30, 9));
  EXPECT_EQ(tools.GetSelection(), (PixelRect{30, 9 + shift, 31, 9 + shift}));
  EXPECT_EQ(Drawn(), (Cells{{2, 1}, {3, 2}, {6, 3}}));
  EXPECT_EQ(host.modified, modified);
}

TEST_F(DrawingToolsTest, ArrowKeysMoveTheSelectionACellAStep) {
  tools.MoveSelection({1, 0}); // no selection: nothing
  EXPECT_EQ(history.FilledSlots(), 0);
  Side(0, 0) = 0x10;
  Side(1, 0) = 0x20;
  host.tool = Tool::Select;
  Click(At(0, 0));
  Click(At(1, 0), Qt::RightButton);
  tools.MoveSelection({0, 1});
  tools.MoveSelection({1, 0});
  EXPECT_EQ(Drawn(), (Cells{{1, 1}, {2, 1}}));
  EXPECT_EQ(Side(1, 1), 0x10u);
  EXPECT_EQ(tools.GetSelection(), (PixelRect{1, 1 + shift, 2, 1 + shift}));
  EXPECT_EQ(history.FilledSlots(), 3);
  tools.MoveSelection({-1, -1});
  tools.MoveSelection({0, -1}); // at the top of the extent: nothing, no step
  EXPECT_EQ(Drawn(), (Cells{{0, 0}, {1, 0}}));
  EXPECT_EQ(history.FilledSlots(), 4);
  ASSERT_TRUE(history.Undo(*host.vehicle));
  EXPECT_EQ(Drawn(), (Cells{{1, 1}, {2, 1}}));
  ASSERT_TRUE(history.StepSelection());
  EXPECT_EQ(history.StepSelection()->x1, 1);
  EXPECT_EQ(history.StepSelection()->y1, 1 + shift);

  // Steps that moved no selection say nothing of it.
  host.tool = Tool::Pen;
  Click(At(20, 5));
  ASSERT_TRUE(history.Undo(*host.vehicle));
  EXPECT_FALSE(history.StepSelection());
}

// The coach's left side: a run of arrow presses carries the selection over
// the pixels beside it and back, and every one of them is there again.
TEST_F(DrawingToolsTest, ArrowKeysFloatTheSelectionOverWhatItPasses) {
  host.vehicle->Length = 48;
  for (int x = 30; x <= 36; ++x)
    for (int row = 1; row <= 4; ++row)
      Side(x, row) = PixelWord(0x100 * x + row);
  const TVehicle before(*host.vehicle);
  host.tool = Tool::Select;
  Press(At(30, 1));
  Move(At(33, 4));
  Release(At(33, 4));
  for (const QPoint step : {QPoint(1, 0), QPoint(1, 0), QPoint(1, 0)})
    tools.MoveSelection(step);
  EXPECT_EQ(tools.GetSelection(), (PixelRect{33, 1 + shift, 36, 4 + shift}));
  EXPECT_EQ(Side(36, 4), PixelWord(0x100 * 33 + 4)) << "the selection covers 33 to 36";
  EXPECT_EQ(Side(32, 2), Transparent) << "where it was lifted";
  for (const QPoint step : {QPoint(-1, 0), QPoint(-1, 0), QPoint(-1, 0)})
    tools.MoveSelection(step);
  EXPECT_EQ(tools.GetSelection(), (PixelRect{30, 1 + shift, 33, 4 + shift}));
  for (int x = 30; x <= 36; ++x)
    for (int row = 1; row <= 4; ++row)
      EXPECT_EQ(Side(x, row), PixelWord(0x100 * x + row)) << x << ", " << row;
  // Each press was a step; undoing them all gives the start back.
  EXPECT_EQ(history.FilledSlots(), 7);
  // A key move and a drag go on with the same floating pixels.
  tools.MoveSelection({0, 1});
  Press(At(31, 3));
  Move(At(33, 3));
  Release(At(33, 3));
  tools.MoveSelection({0, -1});
  tools.MoveSelection({-2, 0});
  for (int x = 30; x <= 36; ++x)
    for (int row = 1; row <= 4; ++row)
      EXPECT_EQ(Side(x, row), before.ViewBuffer(BoxLeft, LayerNormal).At(x, row + shift));
}

TEST_F(DrawingToolsTest, APasteFloatsSelectedUntilSetDown) {
  for (int x = 0; x < 8; ++x)
    Side(x, 2) = PixelWord(0x10 + x); // what the paste covers and passes over
  host.tool = Tool::Select;
  Click(At(1, 2));
  Click(At(1, 2), Qt::RightButton);
  const ImageBlock image{2, 1, {0xA1, 0xA2}};
  tools.PasteAtSelection(image);
  EXPECT_EQ(tools.GetSelection(), (PixelRect{1, 2 + shift, 2, 2 + shift})) << "the whole picture";
  EXPECT_EQ(Side(1, 2), 0xA1u);
  EXPECT_EQ(history.FilledSlots(), 2);
  tools.MoveSelection({1, 0});
  tools.MoveSelection({1, 0});
  EXPECT_EQ(Side(1, 2), 0x11u) << "what the paste covered shows again";
  EXPECT_EQ(Side(2, 2), 0x12u);
  EXPECT_EQ(Side(3, 2), 0xA1u);
  Press(At(4, 2)); // a drag from inside moves it on
  Move(At(6, 2));
  Release(At(6, 2));
  EXPECT_EQ(Side(3, 2), 0x13u);
  EXPECT_EQ(Side(5, 2), 0xA1u);
  EXPECT_EQ(Side(6, 2), 0xA2u);
  // Mirrored, it floats on.
  tools.TransformSelection(TransformKind::MirrorHorizontal);
  EXPECT_EQ(Side(5, 2), 0xA2u);
  tools.MoveSelection({-1, 0});
  EXPECT_EQ(Side(6, 2), 0x16u);

  // A click outside sets it down; selected and moved again, it leaves its
  // place behind.
  Click(At(0, 5));
  Click(At(4, 2));
  Click(At(5, 2), Qt::RightButton);
  tools.MoveSelection({0, 1});
  EXPECT_EQ(Side(4, 2), Transparent);
  EXPECT_EQ(Side(4, 3), 0xA2u);
  EXPECT_EQ(Side(5, 3), 0xA1u);

  // Deleting a floating paste takes it away: what it covered shows again.
  Click(At(0, 2));
  Click(At(0, 2), Qt::RightButton);
  tools.PasteAtSelection(image);
  tools.DeleteSelection();
  EXPECT_EQ(Side(0, 2), 0x10u);
  EXPECT_EQ(Side(1, 2), 0x11u);
}

TEST_F(DrawingToolsTest, AnUndoSetsFloatingPixelsDown) {
  Side(0, 0) = 0x1;
  Side(1, 0) = 0x2;
  host.tool = Tool::Select;
  Click(At(0, 0));
  Click(At(0, 0), Qt::RightButton);
  tools.MoveSelection({1, 0}); // covers (1, 0)
  tools.MoveSelection({1, 0});
  ASSERT_TRUE(history.Undo(*host.vehicle)); // the vehicle as after the first move
  tools.SetSelection(*history.StepSelection());
  EXPECT_EQ(Side(1, 0), 0x1u);
  tools.MoveSelection({1, 0}); // lifted anew from what the undo brought back
  EXPECT_EQ(Side(1, 0), Transparent);
  EXPECT_EQ(Side(2, 0), 0x1u);
}

TEST_F(DrawingToolsTest, EscapeGivesUpADragAndOtherwiseDeselects) {
  Side(2, 2) = 0x22;
  host.tool = Tool::Select;
  Click(At(2, 2));
  Click(At(2, 2), Qt::RightButton);
  const SelectionCorners selected = tools.Selection();
  Press(At(2, 2));
  Move(At(5, 4));
  EXPECT_EQ(Side(5, 4), 0x22u);
  tools.Escape();
  EXPECT_EQ(Side(2, 2), 0x22u) << "back where the drag found it";
  EXPECT_EQ(Side(5, 4), Transparent);
  EXPECT_EQ(tools.Selection(), selected);
  Move(At(7, 4)); // the rest of the drag does nothing
  Release(At(7, 4));
  EXPECT_EQ(Side(7, 4), Transparent);
  EXPECT_EQ(tools.Selection(), selected);
  EXPECT_FALSE(tools.MovingSelection());

  host.tool = Tool::Line;
  Press(At(0, 0));
  Move(At(6, 0));
  tools.Escape();
  EXPECT_EQ(tools.CurrentDrag().start, QPoint(-1, -1)) << "no preview";
  Release(At(6, 0));
  EXPECT_EQ(Drawn(), (Cells{{2, 2}}));
  EXPECT_TRUE(tools.GetSelection()) << "a drag given up keeps the selection";

  const int infos = host.selectionInfos;
  tools.Escape();
  EXPECT_FALSE(tools.GetSelection());
  EXPECT_GT(host.selectionInfos, infos);
  tools.SelectAll(BoxRoofS);
  EXPECT_EQ(tools.GetSelection(), (PixelRect{0, 0, 7, 15})) << "the roof's whole extent";
  EXPECT_EQ(tools.Selection().SelBox1, BoxRoofS);
  tools.Deselect();
  EXPECT_FALSE(tools.GetSelection());
  EXPECT_EQ(Drawn(), (Cells{{2, 2}}));
}

TEST_F(DrawingToolsTest, DeleteClearsTheSelectionAsOneStep) {
  Side(3, 3) = 0x5;
  Side(4, 4) = 0x6;
  Side(5, 5) = 0x7;
  tools.DeleteSelection(); // no selection: nothing
  EXPECT_EQ(Drawn().size(), 3u);
  host.tool = Tool::Select;
  Click(At(3, 3));
  Click(At(4, 4), Qt::RightButton);
  tools.DeleteSelection();
  EXPECT_EQ(Drawn(), (Cells{{5, 5}}));
  EXPECT_EQ(history.FilledSlots(), 2);
  ASSERT_TRUE(history.Undo(*host.vehicle));
  EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(DrawingToolsTest, TheFillToolReplacesTheWordEverywhereWhenSetTo) {
  Side(0, 0) = 0x123;
  Side(31, 9) = 0x123;
  Side(15, 5) = 0x60000123; // another type of the same colour
  host.tool = Tool::Fill;
  host.fill = FillMode::Everywhere;
  Click(At(31, 9));
  EXPECT_EQ(Side(0, 0), Left);
  EXPECT_EQ(Side(31, 9), Left);
  EXPECT_EQ(Side(15, 5), 0x60000123u);
  EXPECT_EQ(Side(1, 1), Transparent);
}

TEST_F(PixelChangesTest, OnlyOperationsThatChangeAPixelAreSteps) {
  for (Tool tool : {Tool::Line, Tool::Rect}) {
    host.tool = tool;
    Click(At(4, 4)); // draws nothing
    EXPECT_FALSE(history.CanUndo());
  }
  host.tool = Tool::Pen;
  Click(At(1, 1));
  EXPECT_EQ(history.FilledSlots(), 2);
  host.tool = Tool::Fill;
  Click(At(1, 1)); // the same word again
  host.tool = Tool::Select;
  Click(At(1, 1));
  Click(At(1, 1), Qt::RightButton);
  tools.DeleteSelection();
  tools.DeleteSelection(); // nothing left to clear
  EXPECT_EQ(history.FilledSlots(), 3);

  // A click that changes nothing leaves the undone step to be redone.
  ASSERT_TRUE(history.Undo(*host.vehicle));
  host.tool = Tool::Line;
  Click(At(6, 6));
  EXPECT_TRUE(history.CanRedo());
  ASSERT_TRUE(history.Redo(*host.vehicle));
  EXPECT_TRUE(Drawn().empty());

  // A mirror takes no copy of its own: the next click closes it, even one
  // that draws nothing.
  Side(0, 0) = Left;
  history.ClearUndo();
  Click(At(5, 5)); // the line without a move: the empty history's first copy
  host.tool = Tool::Select;
  Click(At(0, 0));
  Click(At(2, 0), Qt::RightButton);
  tools.TransformSelection(TransformKind::MirrorHorizontal);
  host.tool = Tool::Line;
  Click(At(6, 6));
  EXPECT_TRUE(history.CanUndo());
  ASSERT_TRUE(history.Undo(*host.vehicle));
  EXPECT_EQ(Side(0, 0), Left);
}

// A click or a drag that leaves every pixel as it was is no undo step, and
// it leaves the document unmodified too.
TEST_F(PixelChangesTest, WhatChangesNoPixelMarksNothingModified) {
  struct Case {
    const char *what;
    Tool tool;
    Qt::KeyboardModifiers modifiers;
    QPoint from, to; // the drag; a click where both are the same
  };
  const Case cases[] = {
      {"pen", Tool::Pen, {}, At(1, 1), At(1, 1)},
      {"pen stroke", Tool::Pen, {}, At(1, 1), At(4, 1)},
      {"line", Tool::Line, {}, At(2, 2), At(6, 2)},
      {"rectangle", Tool::Rect, {}, At(2, 3), At(5, 5)},
      {"fill", Tool::Fill, {}, At(9, 9), At(9, 9)},
      {"replace", Tool::Pen, Qt::AltModifier, At(9, 9), At(9, 9)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    host.tool = c.tool;
    const auto drag = [&] {
      Press(c.from, Qt::LeftButton, c.modifiers);
      Move(c.to, c.modifiers);
      Release(c.to);
    };
    drag(); // the first time it draws
    const int modified = host.modified;
    const int filled = history.FilledSlots();
    EXPECT_GT(modified, 0);
    drag(); // the second time everything already is as it draws it
    EXPECT_EQ(host.modified, modified);
    EXPECT_EQ(history.FilledSlots(), filled);
    host.modified = 0;
    FillExtent(Transparent);
  }
  // Deleting a selection that is already transparent changes nothing either.
  host.tool = Tool::Select;
  Click(At(1, 1));
  Click(At(2, 2), Qt::RightButton);
  tools.DeleteSelection();
  EXPECT_EQ(host.modified, 0);
}

TEST_F(DrawingToolsTest, TheReadoutNamesTheViewTheCellAndTheWord) {
  Side(3, 2) = MakePixelWord(ColorLampRed, 0x302010);
  const auto readout = tools.ReadoutAt(BoxLeft, At(3, 2));
  ASSERT_TRUE(readout);
  EXPECT_EQ(readout->view, BoxLeft);
  EXPECT_EQ(readout->cell, QPoint(3, 2)); // rows of the extent, as the box shows them
  EXPECT_EQ(readout->word, MakePixelWord(ColorLampRed, 0x302010));
  // Rows of a side view counted as steam points count them: the side is 10
  // rows high, so row 2 from the top is row 7 from the bottom.
  EXPECT_EQ(readout->rowFromBottom, 7);
  EXPECT_EQ(tools.ReadoutAt(BoxRight, At(0, 9))->rowFromBottom, 0);
  EXPECT_FALSE(tools.ReadoutAt(BoxRoofS, At(0, 9))->rowFromBottom) << "not a side view";
  EXPECT_FALSE(tools.ReadoutAt(BoxLeft, {-1, 0}));
  EXPECT_FALSE(tools.ReadoutAt(BoxLeft, At(40, 0)));

  const auto text = [](int number) {
    switch (number) {
    case 225: return QStringLiteral("%s: %i, %i");
    case 226: return QStringLiteral("%s: %i, %i (%i up)");
    case 231: return QStringLiteral("left side");
    default: return QStringLiteral("T%1").arg(number);
    }
  };
  const auto type = [](int number) { return QStringLiteral("type %1").arg(number); };
  EXPECT_EQ(DescribePixel(*readout, text, type),
            "left side: 3, 2 (7 up)   RGB = 16, 32, 48   type " + QString::number(ColorLampRed));
  EXPECT_EQ(DescribePixel({BoxLeft, {0, 0}, Transparent, {}}, text, type),
            "left side: 0, 0   type " + QString::number(ColorTransparent));
}

TEST(DrawingToolsPreview, ALineOrRectangleDragPaintsOnlyTheCellsItsPreviewChanges) {
  AreaHost host;
  host.vehicle->SideHeight[LayerNormal] = 10; // side extents: buffer rows 4 to 13
  UndoHistory history;
  DrawingTools tools(host, history);
  const auto at = [](int x, int row) { return QPoint(x * 4 + 2, row * 4 + 1); };
  const auto event = [](QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    return ViewMouseEvent{BoxLeft, button, held, {}, pos};
  };
  const auto cells = [](const std::vector<QRect> &areas) {
    std::set<std::pair<int, int>> covered;
    for (const QRect &a : areas)
      for (int y = a.top(); y <= a.bottom(); y += 4)
        for (int x = a.left(); x <= a.right(); x += 4)
          covered.insert({x / 4, y / 4});
    return covered;
  };

  host.tool = Tool::Rect;
  tools.MouseDown(event(at(1, 1), Qt::LeftButton, Qt::LeftButton));
  tools.MouseMove(event(at(3, 2), Qt::NoButton, Qt::LeftButton)); // the first preview
  EXPECT_EQ(cells(host.previewAreas),
            (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
  host.previewAreas.clear();
  tools.MouseMove(event(at(4, 2), Qt::NoButton, Qt::LeftButton)); // one column more
  EXPECT_EQ(cells(host.previewAreas), (std::set<std::pair<int, int>>{{4, 1}, {4, 2}}));
  host.previewAreas.clear();
  host.painted.clear();
  // The release draws what the preview showed: only its cells are painted.
  tools.MouseUp(event(at(4, 2), Qt::LeftButton, {}));
  EXPECT_EQ(cells(host.previewAreas).size(), 8u);
  EXPECT_EQ(host.painted, std::set<int>{BoxLeft});
  EXPECT_EQ(host.vehicle->ViewBuffer(BoxLeft, LayerNormal).At(4, 2 + 4), Left);

  host.previewAreas.clear();
  host.tool = Tool::Line;
  tools.MouseDown(event(at(0, 0), Qt::LeftButton, Qt::LeftButton));
  tools.MouseMove(event(at(9, 3), Qt::NoButton, Qt::LeftButton));
  host.previewAreas.clear();
  tools.MouseMove(event(at(9, 4), Qt::NoButton, Qt::LeftButton));
  // Far fewer than the box's cells: those of the two lines that differ.
  const auto changed = cells(host.previewAreas);
  EXPECT_FALSE(changed.empty());
  EXPECT_LE(changed.size(), 20u);
  EXPECT_TRUE(changed.count({9, 4}));
  EXPECT_TRUE(changed.count({9, 3}));
  EXPECT_FALSE(changed.count({0, 0}));
  tools.MouseUp(event(at(9, 4), Qt::LeftButton, {}));
}
