#include "core/undo/undo_history.h"

#include <gtest/gtest.h>

using namespace kwy;

namespace {

// Drives the history as the drawing tools do: a copy before (only into an
// empty history) and one after every operation.
struct Editor {
  TVehicle vehicle;
  UndoHistory history;

  PixelWord &Pixel(int x = 0) { return vehicle.ViewBuffer(0, LayerNormal).At(x, 13); }
  void Stroke(PixelWord word, int x = 0) {
    history.TakeSnapshot(vehicle, Snapshot::IfEmpty);
    Pixel(x) = word;
    history.TakeSnapshot(vehicle, Snapshot::Always);
  }
};

} // namespace

TEST(UndoHistory, OneStrokeUndoRedo) {
  Editor e;
  EXPECT_FALSE(e.history.CanUndo());
  e.Stroke(0x111);
  ASSERT_TRUE(e.history.Undo(e.vehicle));
  EXPECT_EQ(e.Pixel(), Transparent);
  EXPECT_FALSE(e.history.CanUndo());
  ASSERT_TRUE(e.history.Redo(e.vehicle));
  EXPECT_EQ(e.Pixel(), 0x111u);
  EXPECT_TRUE(e.history.CanUndo());
  EXPECT_FALSE(e.history.CanRedo());
}

TEST(UndoHistory, EightStrokesLeaveSevenSteps) {
  Editor e;
  for (PixelWord w = 1; w <= 8; ++w)
    e.Stroke(w);
  int steps = 0;
  while (e.history.Undo(e.vehicle))
    ++steps;
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(e.Pixel(), 1u); // the state before the first stroke is gone
}

TEST(UndoHistory, DrawingAfterUndoDiscardsRedo) {
  Editor e;
  e.Stroke(1);
  e.Stroke(2);
  e.Stroke(3);
  e.history.Undo(e.vehicle);
  e.history.Undo(e.vehicle);
  EXPECT_EQ(e.Pixel(), 1u);
  e.Stroke(9, 1);
  EXPECT_FALSE(e.history.CanRedo());
  ASSERT_TRUE(e.history.Undo(e.vehicle));
  EXPECT_EQ(e.Pixel(), 1u);
  EXPECT_EQ(e.Pixel(1), Transparent);
  ASSERT_TRUE(e.history.Undo(e.vehicle));
  EXPECT_EQ(e.Pixel(), Transparent);
  EXPECT_FALSE(e.history.CanUndo());
}

TEST(UndoHistory, UnrecordedChangesGoWithThePreviousStep) {
  Editor e;
  e.Stroke(1);
  e.Pixel(5) = 0x555; // a transform: no copy of its own
  e.history.Undo(e.vehicle);
  EXPECT_EQ(e.Pixel(5), Transparent);
  e.history.Redo(e.vehicle);
  EXPECT_EQ(e.Pixel(), 1u);
  EXPECT_EQ(e.Pixel(5), Transparent); // redo does not bring it back
}

TEST(UndoHistory, OnlyPixelsComeBack) {
  Editor e;
  e.Stroke(1);
  e.vehicle.Length = 40;
  e.vehicle.Flags[LayerNormal] |= FlagExtraSide;
  e.Stroke(2);
  e.history.Undo(e.vehicle);
  e.history.Undo(e.vehicle);
  EXPECT_EQ(e.Pixel(), Transparent);
  EXPECT_EQ(e.vehicle.Length, 40);
  EXPECT_TRUE(e.vehicle.Flags[LayerNormal] & FlagExtraSide);
}

TEST(UndoHistory, BusySkipsAndClearEmpties) {
  Editor e;
  e.history.TakeSnapshot(e.vehicle, Snapshot::Busy);
  EXPECT_EQ(e.history.FilledSlots(), 0);
  e.Stroke(1);
  EXPECT_EQ(e.history.FilledSlots(), 2);
  e.history.ClearUndo();
  EXPECT_FALSE(e.history.CanUndo());
  EXPECT_FALSE(e.history.RestoreSnapshot(e.vehicle));
}

TEST(UndoHistory, RestoresEveryLayerAndSharesUnchangedViews) {
  Editor e;
  e.vehicle.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  e.vehicle.CreateLayer(LayerZoom4, LayerFill::ScaledUp);
  e.history.TakeSnapshot(e.vehicle, Snapshot::IfEmpty);
  const std::size_t one = e.history.MemoryBytes();
  for (PixelWord w = 1; w <= 7; ++w) {
    e.vehicle.ViewBuffer(3, LayerZoom4).At(int(w), 2) = w;
    e.history.TakeSnapshot(e.vehicle, Snapshot::Always);
  }
  // Seven steps that each touched one view cost far less than seven copies.
  EXPECT_LT(e.history.MemoryBytes(), 2 * one);
  while (e.history.Undo(e.vehicle)) {
  }
  for (int x = 1; x <= 7; ++x)
    EXPECT_EQ(e.vehicle.ViewBuffer(3, LayerZoom4).At(x, 2), Transparent);
}

TEST(UndoHistory, StepsThatChangeAZoomLayerMarkItForTheNextSave) {
  // A stroke in zoom 2, then a save, which wrote the zoom file and cleared
  // the marks: undo and redo change the layer away from its file.
  Editor e;
  e.vehicle.CreateLayer(LayerZoom2);
  e.vehicle.CreateLayer(LayerZoom4);
  PixelWord &zoom2 = e.vehicle.ViewBuffer(5, LayerZoom2).At(7, 1);
  e.history.TakeSnapshot(e.vehicle, Snapshot::IfEmpty);
  zoom2 = 0x222;
  e.history.TakeSnapshot(e.vehicle, Snapshot::Always);
  e.Stroke(0x111);
  const auto saved = [&] { e.vehicle.ZoomModified = {false, false}; };

  saved();
  ASSERT_TRUE(e.history.Undo(e.vehicle)); // the normal layer's stroke only
  EXPECT_EQ(e.vehicle.ZoomModified, (std::array<bool, 2>{false, false}));
  ASSERT_TRUE(e.history.Undo(e.vehicle));
  EXPECT_EQ(zoom2, Transparent);
  EXPECT_EQ(e.vehicle.ZoomModified, (std::array<bool, 2>{false, true}));
  saved();
  ASSERT_TRUE(e.history.Redo(e.vehicle));
  EXPECT_EQ(zoom2, 0x222u);
  EXPECT_EQ(e.vehicle.ZoomModified, (std::array<bool, 2>{false, true}));
}

TEST(UndoHistory, AnOperationThatChangedNoPixelIsNoStep) {
  Editor e;
  e.history.TakeSnapshot(e.vehicle, Snapshot::IfEmpty);
  e.history.TakeSnapshot(e.vehicle, Snapshot::IfChanged); // a click that changed nothing
  EXPECT_EQ(e.history.FilledSlots(), 1);
  EXPECT_FALSE(e.history.CanUndo());
  e.Pixel() = 1;
  e.history.TakeSnapshot(e.vehicle, Snapshot::IfChanged);
  e.Stroke(2);
  EXPECT_EQ(e.history.FilledSlots(), 3);

  // After an undo, an operation that changed nothing leaves the undone state
  // to be redone; a change discards it.
  ASSERT_TRUE(e.history.Undo(e.vehicle));
  e.history.TakeSnapshot(e.vehicle, Snapshot::IfChanged);
  EXPECT_TRUE(e.history.CanRedo());
  e.Pixel() = 3;
  e.history.TakeSnapshot(e.vehicle, Snapshot::IfChanged);
  EXPECT_FALSE(e.history.CanRedo());
  ASSERT_TRUE(e.history.Undo(e.vehicle));
  EXPECT_EQ(e.Pixel(), 1u);

  // A layer the state shown did not have is a change too.
  ASSERT_TRUE(e.history.CanRedo());
  e.vehicle.CreateLayer(LayerZoom2);
  e.history.TakeSnapshot(e.vehicle, Snapshot::IfChanged);
  EXPECT_FALSE(e.history.CanRedo());
}

TEST(UndoHistory, StepsTellWhetherThePixelsChanged) {
  using Step = UndoHistory::Step;
  Editor e;
  EXPECT_EQ(e.history.UndoStep(e.vehicle), Step::Unavailable);
  e.Stroke(1);
  e.history.TakeSnapshot(e.vehicle, Snapshot::Always); // the same state again
  EXPECT_EQ(e.history.UndoStep(e.vehicle), Step::Unchanged);
  EXPECT_EQ(e.history.UndoStep(e.vehicle), Step::Changed);
  EXPECT_EQ(e.Pixel(), Transparent);
  EXPECT_EQ(e.history.UndoStep(e.vehicle), Step::Unavailable);
  EXPECT_EQ(e.history.RedoStep(e.vehicle), Step::Changed);
  EXPECT_EQ(e.history.RedoStep(e.vehicle), Step::Unchanged);
  EXPECT_EQ(e.history.RedoStep(e.vehicle), Step::Unavailable);
}

namespace {

// The editor as the window drives it: every change of the pixels is told
// to the history before the step closes.
struct TellingEditor : Editor {
  void Stroke(PixelWord word, int x = 0, Snapshot closing = Snapshot::Always) {
    history.TakeSnapshot(vehicle, Snapshot::IfEmpty);
    Pixel(x) = word;
    history.NotePixelsChanged();
    history.TakeSnapshot(vehicle, closing);
  }
  void Unrecorded(PixelWord word, int x) {
    Pixel(x) = word;
    history.NotePixelsChanged();
  }
};

} // namespace

TEST(UndoHistory, StepsBackToTheSavedPixelsAreAtTheSavedState) {
  TellingEditor e;
  EXPECT_TRUE(e.history.AtSavedState()); // as the document was read
  e.Stroke(1);
  EXPECT_FALSE(e.history.AtSavedState());
  e.history.Undo(e.vehicle);
  EXPECT_TRUE(e.history.AtSavedState());
  e.history.Redo(e.vehicle);
  e.Stroke(2);
  e.history.MarkSaved();
  e.history.Undo(e.vehicle);
  EXPECT_FALSE(e.history.AtSavedState());
  e.history.Redo(e.vehicle);
  EXPECT_TRUE(e.history.AtSavedState());
  // A stroke that changed nothing is no step and leaves the state.
  e.Stroke(2, 0, Snapshot::IfChanged);
  EXPECT_TRUE(e.history.AtSavedState());
  // Forgetting the states keeps the one the pixels are in.
  e.history.ClearUndo();
  EXPECT_TRUE(e.history.AtSavedState());
  e.Stroke(3);
  e.history.Undo(e.vehicle);
  EXPECT_TRUE(e.history.AtSavedState());
}

TEST(UndoHistory, PixelsChangedWithoutAStepAreAStateOfTheirOwn) {
  TellingEditor e;
  e.Stroke(1);
  e.Unrecorded(0x555, 5); // a transform: no step of its own
  EXPECT_FALSE(e.history.AtSavedState());
  e.history.MarkSaved();
  EXPECT_TRUE(e.history.AtSavedState());
  e.Unrecorded(0x666, 5);
  EXPECT_FALSE(e.history.AtSavedState());
  // The slot shown holds the stroke without the change: not what was saved.
  e.history.Undo(e.vehicle);
  e.history.Redo(e.vehicle);
  EXPECT_FALSE(e.history.AtSavedState());
}

TEST(UndoHistory, ASavedStateWhoseSlotWentNeverComesBack) {
  TellingEditor e;
  e.Stroke(1);
  e.history.MarkSaved();
  e.history.Undo(e.vehicle);
  e.Stroke(1); // the same pixels, but the saved state's slot was dropped
  EXPECT_FALSE(e.history.AtSavedState());
  // Eight strokes later the state before them has left the slots.
  TellingEditor f;
  for (PixelWord w = 1; w <= 8; ++w)
    f.Stroke(w);
  while (f.history.Undo(f.vehicle))
    EXPECT_FALSE(f.history.AtSavedState());
}
