/*
 * Checks undo and redo of edits to a document's fleets and vehicles. An edit changes the document
 * first, and the step it returns is then handed to the history. The fixture stores an image of the
 * document at the start and after each recorded step, so that a state reached by undo or redo can
 * be compared with the one it should equal. Further cases cover the limit on kept steps, the
 * command named with each step, and the tracking of the state last saved.
 */
#include "core/lists/document_history.h"
#include "core/lists/list_commands.h"
#include "lists/list_insert.h"
#include "support/document_image.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

// A document and its history, with the document's image after every step.
class DocumentHistoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    FillSampleDocument(doc_);
    // The untouched document is image 0, so image n is the state after n recorded steps.
    images_.push_back(DocumentImage(doc_));
  }
  // The edit was carried out when the caller built the argument, so the image taken here shows the
  // document after it. A failed edit ends this function before anything is added.
  void Record(ListEdit edit, ListCommand command = ListCommand::PasteFleet) {
    ASSERT_TRUE(edit.Done());
    history_.Add(std::move(edit.step), command);
    images_.push_back(DocumentImage(doc_));
  }

  TDocument doc_;
  DocumentHistory history_;
  std::vector<QByteArray> images_;
};

} // namespace

TEST_F(DocumentHistoryTest, StepsGoBackAndForthInOrder) {
  auto fleet = std::make_unique<TFleet>();
  fleet->Name = "Pasted";
  fleet->Vehicles.push_back(SampleVehicle(9, true, true));
  Record(Insert(doc_, 1, std::move(fleet)));
  // Places refer to the lists as the steps before left them: after the insertion at 1, the fleet
  // that was second stands at 2.
  Record(MoveVehicle(doc_, {2, 1}, {1, 0}));
  Record(RenameFleet(doc_, 0, "Renamed"));
  Record(RemoveVehicle(doc_, {0, 0}));
  Record(MoveFleet(doc_, 2, 0));
  Record(RemoveFleet(doc_, 1));
  Record(Insert(doc_, {0, -1}, SampleVehicle(10, true)));

  EXPECT_FALSE(history_.CanRedo());
  // Seven steps make eight images. Taking back step n, from 7 down to 1, must give image n - 1.
  for (std::size_t n = images_.size() - 1; n > 0; --n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(history_.CanUndo());
    ASSERT_TRUE(history_.Undo(doc_));
    EXPECT_EQ(DocumentImage(doc_), images_[n - 1]);
  }
  EXPECT_FALSE(history_.CanUndo());
  EXPECT_EQ(history_.Undo(doc_), nullptr);
  for (std::size_t n = 1; n < images_.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(history_.CanRedo());
    ASSERT_TRUE(history_.Redo(doc_));
    EXPECT_EQ(DocumentImage(doc_), images_[n]);
  }
  EXPECT_EQ(history_.Redo(doc_), nullptr);
}

TEST_F(DocumentHistoryTest, UndoTellsWhereTheStepActed) {
  Record(RemoveVehicle(doc_, {1, 1}));
  const ListStep *step = history_.Undo(doc_);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->Place(), (ListPlace{1, 1}));
  // Undoing a removal puts the vehicle back, so it has not left the document; redoing the removal
  // takes it out again.
  EXPECT_FALSE(step->LeftDocument());
  step = history_.Redo(doc_);
  EXPECT_EQ(step->Place(), (ListPlace{1, 1}));
  EXPECT_TRUE(step->LeftDocument());

  Record(MoveFleet(doc_, 0, 1));
  step = history_.Undo(doc_);
  // The move from 0 to 1 is undone, so the fleet is back at 0. The -1 says that the place is a
  // fleet, not a vehicle in it.
  EXPECT_EQ(step->Place(), (ListPlace{0, -1}));
  EXPECT_FALSE(step->LeftDocument());
}

TEST_F(DocumentHistoryTest, ANewStepDropsTheStepsTakenBack) {
  Record(RenameFleet(doc_, 0, "One"));
  Record(RenameFleet(doc_, 0, "Two"));
  history_.Undo(doc_);
  history_.Undo(doc_);
  Record(MoveFleet(doc_, 0, 1));
  EXPECT_FALSE(history_.CanRedo());
  // The two renames taken back are gone, which leaves the move as the only step.
  EXPECT_EQ(history_.Size(), 1);
  history_.Undo(doc_);
  EXPECT_EQ(DocumentImage(doc_), images_[0]);
  EXPECT_FALSE(history_.CanUndo());
  // An empty step is no step.
  history_.Add(ListStep(), ListCommand::NewFleet);
  // The move undone just before can still be redone; a real step added here would have dropped it.
  EXPECT_TRUE(history_.CanRedo());
}

TEST_F(DocumentHistoryTest, KeepsTheLastTwentySteps) {
  for (int n = 0; n < DocumentHistory::StepCount + 5; ++n)
    Record(RenameFleet(doc_, 1, QString::number(n)));
  EXPECT_EQ(history_.Size(), DocumentHistory::StepCount);
  int undone = 0;
  while (history_.Undo(doc_))
    ++undone;
  EXPECT_EQ(undone, DocumentHistory::StepCount);
  // Five steps more than the limit were made, so the renames to "0" up to "4" can no longer be
  // undone. With all the others taken back, the last of those five names remains.
  EXPECT_EQ(doc_.Fleets[1]->Name, "4");
}

TEST_F(DocumentHistoryTest, UndoAndRedoNameTheCommandOfTheirStep) {
  EXPECT_EQ(history_.UndoCommand(), std::nullopt);
  Record(MoveFleet(doc_, 0, 1), ListCommand::MoveDown);
  Record(RemoveFleet(doc_, 0), ListCommand::DeleteFleet);
  EXPECT_EQ(history_.UndoCommand(), ListCommand::DeleteFleet);
  EXPECT_EQ(history_.RedoCommand(), std::nullopt);
  history_.Undo(doc_);
  // After an undo, the step before it is next to be undone and the one just taken back is next to
  // be redone.
  EXPECT_EQ(history_.UndoCommand(), ListCommand::MoveDown);
  EXPECT_EQ(history_.RedoCommand(), ListCommand::DeleteFleet);
  history_.Undo(doc_);
  EXPECT_EQ(history_.UndoCommand(), std::nullopt);
  EXPECT_EQ(history_.RedoCommand(), ListCommand::MoveDown);
}

TEST_F(DocumentHistoryTest, KnowsTheStateLastSaved) {
  EXPECT_TRUE(history_.AtSavedState()); // as read
  Record(RenameFleet(doc_, 0, "One"));
  EXPECT_FALSE(history_.AtSavedState());
  history_.Undo(doc_);
  EXPECT_TRUE(history_.AtSavedState());
  history_.Redo(doc_);
  history_.MarkSaved();
  EXPECT_TRUE(history_.AtSavedState());
  // Back before the save and forward to it again.
  history_.Undo(doc_);
  EXPECT_FALSE(history_.AtSavedState());
  history_.Redo(doc_);
  EXPECT_TRUE(history_.AtSavedState());
  // Two steps beyond the save and two undos lead back to exactly the saved state.
  Record(RenameFleet(doc_, 0, "Two"));
  Record(RenameFleet(doc_, 0, "Three"));
  history_.Undo(doc_);
  history_.Undo(doc_);
  EXPECT_TRUE(history_.AtSavedState());
  // Forgetting the steps leaves the lists, and their state, as they are.
  history_.Clear();
  // Clearing keeps the answer as it was: saved here, and not saved after the rename below, where
  // no step is left to undo.
  EXPECT_TRUE(history_.AtSavedState());
  Record(RenameFleet(doc_, 0, "Four"));
  history_.Clear();
  EXPECT_FALSE(history_.AtSavedState());
}

TEST_F(DocumentHistoryTest, ASavedStateOnceDroppedNeverComesBack) {
  // After an undo past the save, a new step takes the saved state's place.
  Record(RenameFleet(doc_, 0, "Saved"));
  history_.MarkSaved();
  history_.Undo(doc_);
  Record(RenameFleet(doc_, 0, "Saved"));
  // The lists read the same as when saved, but the history goes by its steps and not by the
  // content, so this is a different state.
  EXPECT_FALSE(history_.AtSavedState());
  history_.Undo(doc_);
  EXPECT_FALSE(history_.AtSavedState());
  // The state before the oldest step kept is gone with that step.
  DocumentHistory history;
  history.MarkSaved();
  // Runs once more than the limit, so the oldest step falls out, and with it the way back to the
  // saved state before it.
  for (int n = 0; n <= DocumentHistory::StepCount; ++n) {
    ListEdit edit = RenameFleet(doc_, 1, QString::number(n));
    history.Add(std::move(edit.step), ListCommand::RenameFleet);
  }
  while (history.Undo(doc_))
    EXPECT_FALSE(history.AtSavedState());
}
