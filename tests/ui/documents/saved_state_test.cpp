// Undo and Redo of the document windows name the step they act on, and
// stepping back to the state last saved shows the document unmodified, in
// the lists and in the editors.
#include "app_fixture.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/file.h"
#include "core/lang/texts/fleet.h"
#include "core/lang/texts/history.h"
#include "ui/common/menu_item.h"
#include "ui/editor/vehicle_form.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace kwy;
using namespace kwy::test;

namespace {

class SavedStateTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    file_ = Open(MakeDocument("a.kwy", {{"Steam", {"Loco", "Coach"}}, {"Diesel", {}}}));
    ASSERT_TRUE(file_);
    fleet_ = OpenFleet(*file_, 0);
    ASSERT_TRUE(fleet_);
    Messages();
  }

  // Undo's and Redo's captions as the Edit menu shows them when opened, and
  // whether they are enabled.
  static QString Shown(QMenu *menu, QAction *item) {
    emit menu->aboutToShow();
    return ItemCaption(item) + (item->isEnabled() ? "" : " [off]");
  }
  QString Named(int format, int command) { return FormatLangText(Text(format), Text(command)); }
  QString Off(int caption) { return Text(caption) + " [off]"; }

  // Closing the document window, the last thing a test does: the questions
  // it asked, answered No.
  QStringList CloseAnswering() {
    prompter_.Answer(PromptAnswer::No);
    file_->CloseWindow();
    Flush();
    return Messages();
  }

  TVehicleForm *OpenEditor(int line) {
    fleet_->VehicleBox->SelectIndex(line);
    fleet_->VehicleBoxDblClick();
    Flush();
    return fleet_->VehicleForms().value(0);
  }

  TFileForm *file_ = nullptr;
  TFleetForm *fleet_ = nullptr;
};

} // namespace

TEST_F(SavedStateTest, UndoAndRedoNameTheStepTheyActOn) {
  QMenu *fileMenu = file_->EditMenu();
  QMenu *fleetMenu = fleet_->EditMenu();
  EXPECT_EQ(Shown(fileMenu, file_->iUndo), Off(texts::file::Undo));
  EXPECT_EQ(Shown(fileMenu, file_->iRedo), Off(texts::file::Redo));

  file_->FleetBox->SelectIndex(0);
  file_->pMoveDownClick();
  EXPECT_EQ(Shown(fileMenu, file_->iUndo), Named(texts::file::UndoStep, texts::history::MoveDown));
  EXPECT_EQ(Shown(fileMenu, file_->iRedo), Off(texts::file::Redo));
  file_->iUndoClick();
  EXPECT_EQ(Shown(fileMenu, file_->iUndo), Off(texts::file::Undo));
  EXPECT_EQ(Shown(fileMenu, file_->iRedo), Named(texts::file::RedoStep, texts::history::MoveDown));

  // A step made in a fleet window is named in both windows' menus.
  prompter_.Answer(PromptAnswer::Yes);
  fleet_->VehicleBox->SelectIndex(1);
  fleet_->pDeleteClick();
  EXPECT_EQ(Shown(fleetMenu, fleet_->iUndo),
            Named(texts::fleet::UndoStep, texts::history::DeleteVehicle));
  EXPECT_EQ(Shown(fileMenu, file_->iUndo),
            Named(texts::file::UndoStep, texts::history::DeleteVehicle));
  fleet_->iUndoClick();
  EXPECT_EQ(Shown(fleetMenu, fleet_->iRedo),
            Named(texts::fleet::RedoStep, texts::history::DeleteVehicle));

  // Each command its own name.
  struct Case {
    std::function<void()> command;
    int name;
  };
  const Case cases[] = {
      {[&] {
         file_->FleetBox->SelectIndex(1);
         file_->pCutClick();
       },
       texts::history::CutFleet},
      {[&] { file_->pPasteClick(); }, texts::history::PasteFleet},
      {[&] {
         prompter_.AnswerText("Electric");
         file_->pNewClick();
       },
       texts::history::NewFleet},
      {[&] {
         prompter_.AnswerText("Renamed");
         file_->pRenameClick();
       },
       texts::history::RenameFleet},
      {[&] {
         file_->FleetBox->SelectIndex(1);
         file_->pMoveUpClick();
       },
       texts::history::MoveUp},
      {[&] {
         prompter_.AnswerText("Tender");
         fleet_->pNewClick();
       },
       texts::history::NewVehicle},
      {[&] {
         fleet_->VehicleBox->SelectIndex(0);
         fleet_->pCutClick();
       },
       texts::history::CutVehicle},
      {[&] { fleet_->pPasteClick(); }, texts::history::PasteVehicle},
  };
  for (const Case &c : cases) {
    c.command();
    EXPECT_EQ(Shown(fileMenu, file_->iUndo), Named(texts::file::UndoStep, c.name))
        << Text(c.name).toStdString();
  }
}

TEST_F(SavedStateTest, StepsBackToTheSavedListsClearTheMark) {
  file_->FleetBox->SelectIndex(0);
  file_->pMoveDownClick();
  EXPECT_TRUE(file_->Modified());
  EXPECT_EQ(file_->windowTitle(), "a.kwy *");
  file_->iUndoClick();
  EXPECT_FALSE(file_->Modified());
  EXPECT_EQ(file_->windowTitle(), "a.kwy");

  // Saved after the move: undone it differs from the file, redone it is the file's.
  file_->iRedoClick();
  ASSERT_TRUE(file_->Save());
  EXPECT_EQ(file_->windowTitle(), "a.kwy");
  file_->iUndoClick();
  EXPECT_EQ(file_->windowTitle(), "a.kwy *");
  file_->iRedoClick();
  EXPECT_EQ(file_->windowTitle(), "a.kwy");

  // A step from a fleet window, taken back there.
  fleet_->VehicleBox->SelectIndex(0);
  fleet_->pMoveDownClick();
  EXPECT_TRUE(file_->Modified());
  fleet_->iUndoClick();
  EXPECT_FALSE(file_->Modified());
  // Not modified: closing asks nothing.
  EXPECT_EQ(CloseAnswering(), QStringList());
}

TEST_F(SavedStateTest, AChangeNoHistoryTakesBackKeepsTheMark) {
  file_->InfoMemo->setPlainText("Changed");
  file_->FleetBox->SelectIndex(0);
  file_->pMoveDownClick();
  file_->iUndoClick();
  EXPECT_TRUE(file_->Modified());
  EXPECT_EQ(CloseAnswering().size(), 1);
}

TEST_F(SavedStateTest, UndoInTheEditorBackToTheSavedPixelsClearsTheMark) {
  TVehicleForm *editor = OpenEditor(0);
  ASSERT_TRUE(editor);
  QTest::mouseClick(editor->Box(BoxLeft), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(file_->Modified());
  editor->iUndoClick();
  EXPECT_FALSE(file_->Modified());
  EXPECT_EQ(file_->windowTitle(), "a.kwy");
  editor->iRedoClick();
  EXPECT_TRUE(file_->Modified());

  // Saved with the stroke: taking it back differs from the file.
  ASSERT_TRUE(Form().SaveFileForm(*file_));
  EXPECT_FALSE(file_->Modified());
  editor->iUndoClick();
  EXPECT_TRUE(file_->Modified());
  editor->iRedoClick();
  EXPECT_FALSE(file_->Modified());

  // Pixels and lists together: both must be back.
  QTest::mouseClick(editor->Box(BoxLeft), Qt::LeftButton, {}, QPoint(6, 2));
  file_->FleetBox->SelectIndex(1);
  file_->pMoveUpClick();
  file_->iUndoClick();
  EXPECT_TRUE(file_->Modified()) << "the stroke is still there";
  editor->iUndoClick();
  EXPECT_FALSE(file_->Modified());
  EXPECT_EQ(CloseAnswering(), QStringList());
}

TEST_F(SavedStateTest, AnEditorClosedWithChangedPixelsLeavesTheMark) {
  TVehicleForm *editor = OpenEditor(0);
  ASSERT_TRUE(editor);
  QTest::mouseClick(editor->Box(BoxLeft), Qt::LeftButton, {}, QPoint(2, 2));
  editor->CloseWindow();
  Flush();
  EXPECT_TRUE(file_->Modified());
  // Its history went with it: the lists' steps cannot take the stroke back.
  file_->FleetBox->SelectIndex(0);
  file_->pMoveDownClick();
  file_->iUndoClick();
  EXPECT_TRUE(file_->Modified());

  // One closed with its pixels as saved leaves the document as it was.
  ASSERT_TRUE(file_->Save());
  editor = OpenEditor(1);
  ASSERT_TRUE(editor);
  QTest::mouseClick(editor->Box(BoxLeft), Qt::LeftButton, {}, QPoint(2, 2));
  editor->iUndoClick();
  editor->CloseWindow();
  Flush();
  EXPECT_FALSE(file_->Modified());
}
