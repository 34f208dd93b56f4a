/*
 * Checks that the list commands and drags of a document's windows are steps of one history, which
 * belongs to the document and not to a window. OpenRich saves a sample document, opens it and the
 * windows of its first two fleets, and leaves no fleet selected. Commands are then given through
 * handlers, keys or drag events, and DocumentImage taken before and after shows whether undo and
 * redo restore the same bytes. ExpectWindowsFollow compares the open windows with the document
 * after a step. Flush() comes before windows are counted, because a closed window is deleted later
 * than the step that closed it.
 */
#include "app_fixture.h"

#include "core/files/zoom_file.h"
#include "core/lang/texts/file.h"
#include "core/lang/texts/fleet.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/document_image.h"
#include "support/model_samples.h"
#include "ui/documents/list_line_drag.h"
#include "ui/editor/vehicle_form.h"

#include <QDragEnterEvent>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

#include <functional>

using namespace kwy;
using namespace kwy::test;

namespace {

// A document's file window and the open windows of its first two fleets.
struct Windows {
  // The pointers do not own the windows. They stay null when the document did not open, and must
  // not be used once their window has been closed and Flush() has run.
  TFileForm *file = nullptr;
  TFleetForm *steam = nullptr;  // fleet 0: zoom 2 and 4, plain, zoom 2
  TFleetForm *diesel = nullptr; // fleet 1: plain, zoom 4
};

// The document windows with a document whose vehicles have everything a
// step must give back: pixels of every colour type, zoom layers with their
// texts, steam points and information strings.
class ListHistoryTest : public AppTest {
protected:
  QString MakeRichDocument(const QString &name) {
    TDocument doc;
    doc.FileName = Path(name);
    doc.InfoText = "Rich";
    // Returns a plain pointer that stays good while more fleets are added: the vector may move its
    // unique_ptrs, but not the fleets they hold.
    const auto fleet = [&](const QString &fleetName) {
      doc.Fleets.push_back(std::make_unique<TFleet>());
      doc.Fleets.back()->Name = fleetName;
      return doc.Fleets.back().get();
    };
    TFleet *steam = fleet("Steam");
    // The number goes into the vehicle's name, as in "Lok 1 Zürich", and the two flags ask for the
    // zoom 2 and zoom 4 layers.
    steam->Vehicles.push_back(SampleVehicle(1, true, true));
    steam->Vehicles.push_back(SampleVehicle(2));
    steam->Vehicles.push_back(SampleVehicle(3, true));
    TFleet *diesel = fleet("Diesel");
    diesel->Vehicles.push_back(SampleVehicle(4));
    diesel->Vehicles.push_back(SampleVehicle(5, false, true));
    // A fleet without vehicles gives the fleet list a third line, so there is a line to move past
    // and a last one to delete. It gets no window in Windows.
    fleet("Empty");
    EXPECT_TRUE(SaveDocument(doc).ok);
    return doc.FileName;
  }

  Windows OpenRich(const QString &name) {
    Windows w;
    w.file = Open(MakeRichDocument(name));
    EXPECT_TRUE(w.file);
    // A function with a result cannot use ASSERT_TRUE, so it returns early with null pointers and
    // leaves it to the caller to stop.
    if (!w.file)
      return w;
    w.steam = OpenFleet(*w.file, 0);
    w.diesel = OpenFleet(*w.file, 1);
    // Tests start without a selected fleet, whatever opening the fleet windows did to the
    // selection.
    w.file->FleetBox->SelectNone();
    return w;
  }

  static QStringList Lines(const DocumentListBox &box) {
    QStringList lines;
    for (int i = 0; i < box.count(); ++i)
      lines << box.item(i)->text();
    return lines;
  }

  // Every window shows the document as it is: the fleet list, each fleet
  // window's caption and lines, each editor's vehicle in its window's fleet.
  static void ExpectWindowsFollow(TFileForm &file) {
    const TDocument &doc = file.Document();
    QStringList fleets;
    for (const auto &fleet : doc.Fleets)
      fleets << fleet->Name;
    EXPECT_EQ(Lines(*file.FleetBox), fleets);
    for (TFleetForm *form : file.FleetForms()) {
      // Looks for the fleet by address, because names need not be unique: pasting a copy gives two
      // fleets named "Steam". Addresses are also compared without reading the window's fleet,
      // which might be gone.
      const auto held = std::find_if(doc.Fleets.begin(), doc.Fleets.end(),
                                     [&](const auto &f) { return f.get() == &form->Fleet(); });
      // Ends this helper but not the test that called it; it does keep the lines below from
      // reading a fleet that the document no longer holds.
      ASSERT_NE(held, doc.Fleets.end()) << "a fleet window of a fleet out of the document";
      QStringList vehicles;
      // The line of a vehicle is its first information string, so these are compared in the order
      // of the fleet.
      for (const auto &vehicle : form->Fleet().Vehicles)
        vehicles << vehicle->Info[0];
      EXPECT_EQ(Lines(*form->VehicleBox), vehicles);
      EXPECT_EQ(form->windowTitle(),
                "[" + QFileInfo(file.FileName()).fileName() + "] - " + form->Fleet().Name);
      for (TVehicleForm *editor : form->VehicleForms()) {
        EXPECT_EQ(&editor->Host(), form);
        // VehiclePosition gives a negative number for a vehicle that is not in the fleet.
        EXPECT_GE(form->VehiclePosition(editor->Vehicle()), 0)
            << "an editor of a vehicle out of its window's fleet";
      }
    }
  }

  // A line of `source` dragged over `target` and dropped before line
  // `before`, offering to move or copy it as the lists' drags do; how the
  // list took it (IgnoreAction: not at all).
  static Qt::DropAction DropAs(DocumentListBox &target, DocumentListBox &source, int line,
                               int before) {
    const QPoint pos = DropPoint(target, before);
    // The events keep a pointer to this object and do not copy it, so it has to live until the
    // drop has been handled.
    ListLineDrag data(&source, line);
    const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
    // The events go out in the order a real drag has: enter, move, then drop or leave. They go to
    // the viewport, whose coordinates the drop point uses.
    QDragEnterEvent enter(pos, offered, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target.viewport(), &enter);
    QDragMoveEvent move(pos, offered, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target.viewport(), &move);
    // A refusal shows at the move. No drop follows then, and the leave event gives the list the
    // chance to take its drop mark away.
    if (!move.isAccepted()) {
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(target.viewport(), &leave);
      return Qt::IgnoreAction;
    }
    // During the drag the indicator holds the line the drop would go before; after the drop it is
    // back at -1.
    EXPECT_EQ(target.DropIndicator(), before);
    QDropEvent drop(pos, offered, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target.viewport(), &drop);
    EXPECT_EQ(target.DropIndicator(), -1);
    // The drop has to do what the move announced, as the user has seen that action at the pointer.
    EXPECT_EQ(drop.dropAction(), move.dropAction());
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
  }
  // Whether the list took the line, moved within the document.
  static bool Drop(DocumentListBox &target, DocumentListBox &source, int line, int before) {
    const Qt::DropAction action = DropAs(target, source, line, before);
    if (action == Qt::IgnoreAction)
      return false;
    // Both actions are offered, so taking the move is the list's own choice. Drags into another
    // document end in a copy and are tested with DropAs directly.
    EXPECT_EQ(action, Qt::MoveAction);
    return true;
  }
  // In the upper half of line `before`, or below the last line.
  static QPoint DropPoint(const DocumentListBox &box, int before) {
    // One pixel below the top edge is still in the upper half of the line, which means before it
    // and not after it.
    if (before < box.count())
      return box.visualItemRect(box.item(before)).topLeft() + QPoint(4, 1);
    // An empty list has no last line. The bottom of a default QRect is -1, so the point is then at
    // a height of 3, inside the viewport.
    const QRect last = box.count() ? box.visualItemRect(box.item(box.count() - 1)) : QRect();
    return QPoint(4, last.bottom() + 4);
  }
};

struct StepCase {
  const char *name;
  // The command, through the window as the user gives it.
  std::function<void(ScriptedPrompter &, TMainForm &, const Windows &)> command;
  // The window whose Edit menu undoes it: the file window or a fleet window.
  bool fromFleetWindow;
  // Left empty by the vehicle commands, which do not change the fleet list; the comparison is then
  // skipped.
  QStringList fleetsAfter;
};

} // namespace

// Runs a table of commands, each on a document of its own, and undoes and redoes each twice. A new
// list command is covered by adding a row.
TEST_F(ListHistoryTest, EveryListCommandIsOneStepUndoneAndRedoneByteForByte) {
  using P = ScriptedPrompter;
  using M = TMainForm;
  using W = Windows;
  // Indices in the commands count on the start state: fleets "Steam", "Diesel", "Empty" with
  // three, two and no vehicles.
  const StepCase cases[] = {
      {"new fleet before the selected",
       [](P &prompter, M &, const W &w) {
         w.file->FleetBox->SelectIndex(1);
         prompter.AnswerText("New");
         w.file->pNewClick();
       },
       false,
       {"Steam", "New", "Diesel", "Empty"}},
      {"rename a fleet",
       [](P &prompter, M &, const W &w) {
         w.file->FleetBox->SelectIndex(0);
         prompter.AnswerText("Dampf");
         w.file->pRenameClick();
       },
       false,
       {"Dampf", "Diesel", "Empty"}},
      {"delete a fleet",
       [](P &prompter, M &, const W &w) {
         w.file->FleetBox->SelectIndex(2);
         prompter.Answer(PromptAnswer::Yes);
         w.file->pDeleteClick();
       },
       false,
       {"Steam", "Diesel"}},
      {"cut a fleet",
       [](P &, M &, const W &w) {
         // Closes the window of the fleet "Diesel" too, so w.diesel is not to be used after this
         // command.
         w.file->FleetBox->SelectIndex(1);
         w.file->pCutClick();
       },
       false,
       {"Steam", "Empty"}},
      {"paste a fleet",
       [](P &, M &, const W &w) {
         w.file->FleetBox->SelectIndex(0);
         w.file->pCopyClick();
         // The selection moves after the copy, so the pasted fleet goes before "Empty" and not
         // before its own source.
         w.file->FleetBox->SelectIndex(2);
         w.file->pPasteClick();
       },
       false,
       {"Steam", "Diesel", "Steam", "Empty"}},
      {"move a fleet up",
       [](P &, M &, const W &w) {
         w.file->FleetBox->SelectIndex(2);
         w.file->pMoveUpClick();
       },
       false,
       {"Steam", "Empty", "Diesel"}},
      {"move a fleet down",
       [](P &, M &, const W &w) {
         w.file->FleetBox->SelectIndex(0);
         w.file->pMoveDownClick();
       },
       false,
       {"Diesel", "Steam", "Empty"}},
      {"drag a fleet to the end",
       [](P &, M &, const W &w) { EXPECT_TRUE(Drop(*w.file->FleetBox, *w.file->FleetBox, 0, 3)); },
       false,
       {"Diesel", "Empty", "Steam"}},
      {"new vehicle",
       [](P &prompter, M &, const W &w) {
         w.steam->VehicleBox->SelectIndex(1);
         prompter.AnswerText("New");
         w.steam->pNewClick();
       },
       true,
       {}},
      {"delete a vehicle with both zoom layers",
       [](P &prompter, M &, const W &w) {
         // The first vehicle has both layers, so undo must bring back more than the normal pixels.
         w.steam->VehicleBox->SelectIndex(0);
         prompter.Answer(PromptAnswer::Yes);
         w.steam->pDeleteClick();
       },
       true,
       {}},
      {"cut a vehicle",
       [](P &, M &, const W &w) {
         w.diesel->VehicleBox->SelectIndex(1);
         w.diesel->pCutClick();
       },
       true,
       {}},
      {"paste a vehicle",
       [](P &, M &, const W &w) {
         w.steam->VehicleBox->SelectIndex(0);
         w.steam->pCopyClick();
         // The copy is taken in one fleet window and pasted in another of the same document; one
         // step results, in the fleet that received it.
         w.diesel->VehicleBox->SelectIndex(0);
         w.diesel->pPasteClick();
       },
       true,
       {}},
      {"insert from the game",
       [](P &, M &main, const W &w) {
         // The main form is not told which fleet to use, so the window meant to receive the
         // vehicle is brought to the front first.
         w.diesel->BringToFront();
         w.diesel->VehicleBox->SelectIndex(1);
         main.InsertImportedVehicle(SampleVehicle(7, true));
       },
       true,
       {}},
      {"move a vehicle up",
       [](P &, M &, const W &w) {
         w.steam->VehicleBox->SelectIndex(2);
         w.steam->pMoveUpClick();
       },
       true,
       {}},
      {"move a vehicle down",
       [](P &, M &, const W &w) {
         w.steam->VehicleBox->SelectIndex(0);
         w.steam->pMoveDownClick();
       },
       true,
       {}},
      {"drag a vehicle to the end of its fleet",
       [](P &, M &, const W &w) {
         EXPECT_TRUE(Drop(*w.steam->VehicleBox, *w.steam->VehicleBox, 0, 3));
       },
       true,
       {}},
      {"drag a vehicle to another fleet",
       [](P &, M &, const W &w) {
         // Changes two fleets at once, and a single undo has to put both right.
         EXPECT_TRUE(Drop(*w.diesel->VehicleBox, *w.steam->VehicleBox, 0, 1));
       },
       true,
       {}},
  };
  int n = 0;
  for (const StepCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The counter gives each case its own file, from "case0.kwy" on, so no case meets the files of
    // another.
    const Windows w = OpenRich(QString("case%1.kwy").arg(n++));
    ASSERT_TRUE(w.file && w.steam && w.diesel);
    const QByteArray before = DocumentImage(w.file->Document());
    EXPECT_FALSE(w.file->History().CanUndo());

    c.command(prompter_, Form(), w);
    Flush();
    if (!c.fleetsAfter.isEmpty()) {
      EXPECT_EQ(Lines(*w.file->FleetBox), c.fleetsAfter);
    }
    const QByteArray after = DocumentImage(w.file->Document());
    // Without this check a command that did nothing would pass, since undo would then have nothing
    // to restore.
    ASSERT_NE(after, before);
    EXPECT_TRUE(w.file->Modified());
    ExpectWindowsFollow(*w.file);

    // Through the Edit menu of the window the command was given in.
    TMdiChild *window = w.file;
    QAction *undo = w.file->iUndo;
    QAction *redo = w.file->iRedo;
    if (c.fromFleetWindow) {
      // The window of "Steam" also serves commands given in the window of "Diesel". That works
      // because the history is the document's, and it shows that a step can be undone from a
      // window it was not made in.
      window = w.steam;
      undo = w.steam->iUndo;
      redo = w.steam->iRedo;
    }
    // The second round starts from a redone step, so it shows that redo leaves a step that can be
    // undone as fully as the first time.
    for (int round = 0; round < 2; ++round) {
      // Cleared so that the mark found after the undo can come from the undo alone.
      w.file->SetModified(false);
      // The items get their enabled states when the menu is about to show, and trigger() does
      // nothing on a disabled action.
      emit window->EditMenu()->aboutToShow();
      ASSERT_TRUE(undo->isEnabled());
      EXPECT_FALSE(redo->isEnabled());
      undo->trigger();
      Flush();
      EXPECT_EQ(DocumentImage(w.file->Document()), before);
      EXPECT_TRUE(w.file->Modified()) << "an undo is a change of the document";
      ExpectWindowsFollow(*w.file);

      w.file->SetModified(false);
      emit window->EditMenu()->aboutToShow();
      ASSERT_TRUE(redo->isEnabled());
      // Nothing is left to undo after a single undo, which proves that the command was exactly one
      // step.
      EXPECT_FALSE(undo->isEnabled());
      redo->trigger();
      Flush();
      EXPECT_EQ(DocumentImage(w.file->Document()), after);
      EXPECT_TRUE(w.file->Modified());
      ExpectWindowsFollow(*w.file);
    }
    // The document is marked as modified here, and a normal close would ask a question for which
    // no answer is queued.
    w.file->CloseWithoutQuestion();
    Flush();
  }
}

TEST_F(ListHistoryTest, UndoClosesTheWindowsOfWhatItRemovesAndReopensNothing) {
  const Windows w = OpenRich("a.kwy");
  TFileForm &file = *w.file;
  // Counts file, fleet and editor windows together; OpenRich leaves three.
  const auto windowCount = [&] { return Form().MdiArea()->subWindowList().size(); };

  // A pasted fleet opened with an editor; Undo takes the fleet out again.
  file.FleetBox->SelectIndex(0);
  file.pCopyClick();
  // With nothing selected the paste appends, so the new fleet is at index 3, after "Empty".
  file.FleetBox->SelectNone();
  file.pPasteClick();
  TFleetForm *pasted = OpenFleet(file, 3);
  ASSERT_TRUE(pasted);
  pasted->VehicleBox->SelectIndex(0);
  pasted->VehicleBoxDblClick();
  ASSERT_EQ(pasted->VehicleForms().size(), 1);
  // The three windows of the start, the pasted fleet's window and its editor.
  EXPECT_EQ(windowCount(), 5);
  // The undo is given in the very window it closes, so that window must outlive its own handler.
  // It is deleted no sooner than in Flush().
  pasted->iUndoClick();
  Flush();
  EXPECT_EQ(file.FleetForms().size(), 2);
  EXPECT_EQ(windowCount(), 3);
  file.iRedoClick();
  Flush();
  EXPECT_EQ(file.Document().Fleets.size(), 4u);
  EXPECT_EQ(file.FleetForms().size(), 2) << "Redo reopens nothing";
  ExpectWindowsFollow(file);

  // A deleted fleet comes back without the windows its deletion closed.
  w.steam->VehicleBox->SelectIndex(2);
  w.steam->VehicleBoxDblClick();
  // The file window, two fleet windows and the new editor. Deleting "Steam" closes its window and
  // the editor, which leaves two, and w.steam is not used from there on.
  EXPECT_EQ(windowCount(), 4);
  file.FleetBox->SelectIndex(0);
  prompter_.Answer(PromptAnswer::Yes);
  file.pDeleteClick();
  Flush();
  EXPECT_EQ(windowCount(), 2);
  file.iUndoClick();
  Flush();
  EXPECT_EQ(file.Document().Fleets[0]->Name, "Steam");
  EXPECT_EQ(file.SelectedFleet(), 0) << "the fleet that came back is selected";
  EXPECT_EQ(windowCount(), 2);
  ExpectWindowsFollow(file);

  // A new vehicle's editor closes when Undo takes the vehicle out.
  w.diesel->VehicleBox->SelectNone();
  prompter_.AnswerText("Railcar");
  w.diesel->pNewClick();
  // Needs no selection of its own: New has selected the appended vehicle, and that is the one
  // opened.
  w.diesel->VehicleBoxDblClick();
  ASSERT_EQ(w.diesel->VehicleForms().size(), 1);
  EXPECT_EQ(w.diesel->VehicleForms()[0]->windowTitle(), "Railcar");
  w.diesel->iUndoClick();
  Flush();
  EXPECT_TRUE(w.diesel->VehicleForms().isEmpty());
  EXPECT_EQ(windowCount(), 2);
  EXPECT_EQ(w.diesel->SelectedVehicle(), -1);
  ExpectWindowsFollow(file);

  // The windows an undo closes go after the records they showed: a new
  // step drops the undone paste, and its fleet with it, before the closed
  // windows are deleted.
  file.FleetBox->SelectNone();
  // The clipboard still holds the fleet copied at the start of the test.
  file.pPasteClick();
  TFleetForm *again = OpenFleet(file, int(file.Document().Fleets.size()) - 1);
  ASSERT_TRUE(again);
  again->VehicleBox->SelectIndex(0);
  again->VehicleBoxDblClick();
  // No Flush() may come between this undo and the move below. It would delete the closed windows
  // before their fleet, and the order to be tested would not occur.
  again->iUndoClick();
  file.FleetBox->SelectIndex(0);
  file.pMoveDownClick();
  // The move was a new step, so the undone paste can no longer be redone.
  EXPECT_FALSE(file.History().CanRedo());
  Flush();
  EXPECT_EQ(windowCount(), 2);
  ExpectWindowsFollow(file);

  // The history outlives the windows: all the way back and forth again.
  while (file.History().CanUndo())
    file.iUndoClick();
  // What is left to walk through is the first paste and the move. Neither takes "Diesel" out of
  // the document, so its window stays open beside the file window.
  while (file.History().CanRedo())
    file.iRedoClick();
  Flush();
  ExpectWindowsFollow(file);
  EXPECT_EQ(windowCount(), 2);
}

TEST_F(ListHistoryTest, AnEditorFollowsItsVehicleToTheOpenWindowOfItsFleet) {
  const Windows w = OpenRich("a.kwy");
  w.steam->VehicleBox->SelectIndex(0);
  w.steam->VehicleBoxDblClick();
  ASSERT_EQ(w.steam->VehicleForms().size(), 1);
  TVehicleForm *editor = w.steam->VehicleForms()[0];
  // Kept as an address to show below that a move hands over the vehicle itself and makes no copy.
  const TVehicle *vehicle = &editor->Vehicle();
  EXPECT_EQ(editor->ZoomFileBase(), ZoomBaseName(w.file->FileName(), 0, 0));

  ASSERT_TRUE(Drop(*w.diesel->VehicleBox, *w.steam->VehicleBox, 0, 1));
  Flush();
  EXPECT_TRUE(w.steam->VehicleForms().isEmpty());
  ASSERT_EQ(w.diesel->VehicleForms().size(), 1);
  // The same editor object changes its fleet window; it is not closed and opened again.
  EXPECT_EQ(w.diesel->VehicleForms()[0], editor);
  EXPECT_EQ(&editor->Host(), w.diesel);
  EXPECT_EQ(&editor->Vehicle(), vehicle);
  EXPECT_EQ(editor->ZoomFileBase(), ZoomBaseName(w.file->FileName(), 1, 1));
  EXPECT_EQ(w.diesel->SelectedVehicle(), 1) << "the dropped line is selected";
  ExpectWindowsFollow(*w.file);

  // Undo takes the editor back with its vehicle.
  w.diesel->iUndoClick();
  Flush();
  ASSERT_EQ(w.steam->VehicleForms().size(), 1);
  EXPECT_EQ(&editor->Host(), w.steam);
  ExpectWindowsFollow(*w.file);

  // With the first fleet's window closed, the vehicle's return closes the
  // editor: nothing is reopened for it.
  w.file->iRedoClick();
  // The redo has put vehicle and editor under "Diesel" again, so closing this window leaves the
  // editor open.
  w.steam->CloseWindow();
  Flush();
  ASSERT_EQ(w.diesel->VehicleForms().size(), 1);
  // The vehicle returns to a fleet without a window, and an editor cannot stay without one to
  // belong to.
  w.diesel->iUndoClick();
  Flush();
  EXPECT_TRUE(w.diesel->VehicleForms().isEmpty());
  EXPECT_EQ(Form().MdiArea()->subWindowList().size(), 2);
  EXPECT_EQ(w.file->Document().Fleets[0]->Vehicles[0].get(), vehicle);
  ExpectWindowsFollow(*w.file);
}

TEST_F(ListHistoryTest, DropsThatWouldPassTheLimitsOrMixTheListsAreRefused) {
  const Windows w = OpenRich("a.kwy");
  TFileForm *other = Open(MakeDocument("b.kwy", {{"Other", {"X"}}}));
  TFleetForm *foreign = OpenFleet(*other, 0);
  const QByteArray before = DocumentImage(w.file->Document());

  struct Case {
    const char *name;
    DocumentListBox *target;
    DocumentListBox *source;
  };
  // Covers both kinds of line, within one document and across two. The kind of the list decides,
  // not the document.
  const Case cases[] = {
      {"a fleet into a fleet window", w.diesel->VehicleBox, w.file->FleetBox},
      {"a vehicle into the file window", w.file->FleetBox, w.diesel->VehicleBox},
      {"a fleet into another document's fleet window", foreign->VehicleBox, w.file->FleetBox},
      {"a vehicle into another document's file window", other->FleetBox, w.diesel->VehicleBox},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the empty text below is the result of this drag and not of an
    // earlier one.
    Form().statusBar()->clearMessage();
    EXPECT_FALSE(Drop(*c.target, *c.source, 0, 0));
    EXPECT_EQ(c.target->DropIndicator(), -1);
    EXPECT_EQ(Form().statusBar()->currentMessage(), "") << "nothing to say: no such move";
  }
  EXPECT_EQ(DocumentImage(w.file->Document()), before);
  // A refused drag must leave no step in the source document or in the target.
  EXPECT_FALSE(w.file->History().CanUndo());
  EXPECT_FALSE(other->History().CanUndo());

  // A full fleet takes no vehicle from another fleet, and still reorders.
  while (w.diesel->NewVehicle(-1, "more") >= 0) {
  }
  ASSERT_EQ(w.file->Document().Fleets[1]->Vehicles.size(), std::size_t(MaxVehiclesPerFleet));
  // A new image, since filling the fleet has changed the document.
  const QByteArray full = DocumentImage(w.file->Document());
  Form().statusBar()->clearMessage();
  EXPECT_FALSE(Drop(*w.diesel->VehicleBox, *w.steam->VehicleBox, 0, 0));
  EXPECT_EQ(DocumentImage(w.file->Document()), full);
  EXPECT_EQ(Form().statusBar()->currentMessage(), Text(texts::fleet::VehiclesFull))
      << "the word of a refused paste";
  EXPECT_TRUE(Drop(*w.diesel->VehicleBox, *w.diesel->VehicleBox, 0, 2));
  EXPECT_EQ(Lines(*w.diesel->VehicleBox).mid(0, 2), QStringList({"Lok 5 Zürich", "Lok 4 Zürich"}));
  // and gives one away.
  EXPECT_TRUE(Drop(*w.steam->VehicleBox, *w.diesel->VehicleBox, 0, 3));
  // "Lok 5" was first in "Diesel" after the reordering, and place 3 was the end of the three lines
  // in "Steam".
  EXPECT_EQ(Lines(*w.steam->VehicleBox).last(), "Lok 5 Zürich");

  // A drop before a line's own place or the next one is no step.
  const int steps = w.file->History().Size();
  // The list accepts both drops, because a line may be put down where it was. The history must not
  // grow, or the user would meet an undo that changes nothing.
  EXPECT_TRUE(Drop(*w.steam->VehicleBox, *w.steam->VehicleBox, 1, 1));
  EXPECT_TRUE(Drop(*w.steam->VehicleBox, *w.steam->VehicleBox, 1, 2));
  EXPECT_EQ(w.file->History().Size(), steps);
}

TEST_F(ListHistoryTest, MovedVehiclesKeepTheirZoomLayersThroughSaveAndReload) {
  const Windows w = OpenRich("a.kwy");
  // The zoomed vehicles of the first fleet change places and fleets.
  ASSERT_TRUE(Drop(*w.diesel->VehicleBox, *w.steam->VehicleBox, 0, 0));
  // "Steam" now holds vehicles 2 and 3, and moving up puts 3, with its zoom 2 layer, first.
  // "Diesel" then moves to the front with vehicle 1 as its first line. So zoom 4 is expected at
  // fleet 0, vehicle 0, and zoom 2 at fleet 1, vehicle 0.
  w.steam->VehicleBox->SelectIndex(1);
  w.steam->pMoveUpClick();
  w.file->FleetBox->SelectIndex(1);
  w.file->pMoveUpClick();
  // Names of zoom files follow from positions, so the save has to write the layers of moved
  // vehicles under their new names.
  ASSERT_TRUE(w.file->Save());

  TDocument reread;
  reread.FileName = w.file->FileName();
  // Reads the document back from disk, where a layer saved under the wrong position would turn up
  // at another vehicle or be missing.
  ASSERT_TRUE(LoadDocument(reread).ok);
  ExpectSameDocument(reread, w.file->Document());
  ASSERT_EQ(reread.Fleets[0]->Name, "Diesel");
  EXPECT_TRUE(reread.Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom4]);
  EXPECT_TRUE(reread.Fleets[1]->Vehicles[0]->ZoomPresent[LayerZoom2]);

  // Undone after the save, and saved again: the files follow back.
  while (w.file->History().CanUndo())
    w.file->iUndoClick();
  // After the undo the files on disk still match the moved order, and this save must bring them
  // back in line with the positions.
  ASSERT_TRUE(w.file->Save());
  TDocument original;
  original.FileName = w.file->FileName();
  ASSERT_TRUE(LoadDocument(original).ok);
  ExpectSameDocument(original, w.file->Document());
  EXPECT_TRUE(original.Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom4]);
}

TEST_F(ListHistoryTest, NewGoesBeforeTheSelectedLineAndMoveDownPutsItInOrder) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {}}}));
  TFleetForm *fleet = OpenFleet(*file, 0);
  // "1" is alone and stays. "2" goes in before the selected "1" and is moved down behind it; "3"
  // goes in before "2" and is moved down, and "4" likewise.
  for (const QString name : {"1", "2", "3", "4"}) {
    prompter_.AnswerText(name);
    fleet->pNewClick();
    EXPECT_EQ(fleet->VehicleBox->currentItem()->text(), name);
    // False for the first name alone, when the new line is also the last. That makes four News and
    // three moves, the seven steps expected below.
    if (fleet->SelectedVehicle() + 1 < fleet->VehicleBox->count())
      fleet->pMoveDownClick();
  }
  EXPECT_EQ(Lines(*fleet->VehicleBox), QStringList({"1", "2", "3", "4"}));
  // Each New and each move was a step of its own.
  EXPECT_EQ(file->History().Size(), 7);
}

TEST_F(ListHistoryTest, KeysInTheListsMoveLinesAndStepThroughTheHistory) {
  const Windows w = OpenRich("a.kwy");
  DocumentListBox &fleets = *w.file->FleetBox;
  const QStringList original = Lines(fleets);
  // Flushes after each key, so the checks that follow see the finished step.
  const auto press = [](QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&widget, key, modifiers);
    Flush();
  };

  fleets.setFocus();
  fleets.SelectIndex(0);
  press(fleets, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Lines(fleets), QStringList({"Diesel", "Steam", "Empty"}));
  EXPECT_EQ(w.file->SelectedFleet(), 1) << "the moved line stays selected";
  press(fleets, Qt::Key_Down, Qt::ControlModifier);
  press(fleets, Qt::Key_Down, Qt::ControlModifier); // already the last line
  EXPECT_EQ(Lines(fleets), QStringList({"Diesel", "Empty", "Steam"}));
  // Three presses but two steps: the last one found the line at the end already.
  EXPECT_EQ(w.file->History().Size(), 2);
  press(fleets, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Lines(fleets), QStringList({"Diesel", "Steam", "Empty"}));

  // Takes back the move up alone; Ctrl+Y then repeats it.
  press(fleets, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lines(fleets), QStringList({"Diesel", "Empty", "Steam"}));
  press(fleets, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Lines(fleets), QStringList({"Diesel", "Steam", "Empty"}));
  press(fleets, Qt::Key_Z, Qt::ControlModifier);
  // Ctrl+Shift+Z is a second key for Redo and gives the same list as Ctrl+Y did.
  press(fleets, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Lines(fleets), QStringList({"Diesel", "Steam", "Empty"}));

  // The information text keeps its own Undo.
  w.file->InfoMemo->setFocus();
  // Typing and Ctrl+Z stay within the text field. The fleet list checked below would change if the
  // key reached the document's history as well.
  QTest::keyClicks(w.file->InfoMemo, "x");
  press(*w.file->InfoMemo, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.file->InfoMemo->toPlainText(), "Rich");
  EXPECT_EQ(Lines(fleets), QStringList({"Diesel", "Steam", "Empty"}));

  // The fleet window's list: a move, and the document's history from there.
  DocumentListBox &vehicles = *w.steam->VehicleBox;
  vehicles.setFocus();
  vehicles.SelectIndex(2);
  press(vehicles, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Lines(vehicles), QStringList({"Lok 1 Zürich", "Lok 3 Zürich", "Lok 2 Zürich"}));
  press(vehicles, Qt::Key_Z, Qt::ControlModifier);
  // The first undo takes back the vehicle's move, the second the last step made in the fleet list,
  // although the keys are pressed in the fleet window.
  press(vehicles, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lines(vehicles), QStringList({"Lok 1 Zürich", "Lok 2 Zürich", "Lok 3 Zürich"}));
  EXPECT_EQ(Lines(fleets), QStringList({"Diesel", "Empty", "Steam"}));

  // The menus show the keys beside the items.
  const auto keys = [](std::initializer_list<QKeySequence> list) {
    // The names of the keys differ between platforms, so the expected text is built in the native
    // form and not written out.
    QStringList texts;
    for (const QKeySequence &k : list)
      texts << k.toString(QKeySequence::NativeText);
    return texts.join(", ");
  };
  EXPECT_TRUE(w.file->iUndo->text().endsWith("\t" + keys({QKeySequence(Qt::CTRL | Qt::Key_Z)})));
  EXPECT_TRUE(w.steam->iRedo->text().endsWith(
      "\t" +
      keys({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})));
  // The Edit menu has its own copy of the popup's item, found by the item's name, and that copy
  // must show the key too.
  const auto *copy =
      w.steam->EditMenu()->findChild<QAction *>("pMoveDown", Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->text().endsWith("\t" + keys({QKeySequence(Qt::CTRL | Qt::Key_Down)})));
}

TEST_F(ListHistoryTest, DragsIntoAnotherDocumentCopyThroughTheClipboardRecords) {
  const Windows w = OpenRich("a.kwy");
  TFileForm *other = Open(MakeDocument("b.kwy", {{"Other", {"X"}}}));
  TFleetForm *foreign = OpenFleet(*other, 0);
  ASSERT_TRUE(foreign);
  const QByteArray source = DocumentImage(w.file->Document());
  // A reference into the source document. It stays valid to the end of the test because a copy
  // takes nothing out of the source.
  const TVehicle &zoomed = *w.file->Document().Fleets[0]->Vehicles[0];
  // Makes sure that the sample has both layers; without them the checks of the copied layers would
  // have nothing to compare.
  ASSERT_TRUE(zoomed.ZoomPresent[LayerZoom2] && zoomed.ZoomPresent[LayerZoom4]);

  // A vehicle with both zoom layers, before the first line of the other
  // document's fleet: a copy, the record it would paste.
  EXPECT_EQ(DropAs(*foreign->VehicleBox, *w.steam->VehicleBox, 0, 0), Qt::CopyAction);
  const auto &copied = other->Document().Fleets[0]->Vehicles;
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(VehicleBytes(*copied[0]), VehicleBytes(zoomed));
  // The copy is an object of its own, so a later change in one document cannot show in the other.
  EXPECT_NE(copied[0].get(), &zoomed);
  EXPECT_TRUE(copied[0]->ZoomModified[LayerZoom2] && copied[0]->ZoomModified[LayerZoom4])
      << "its zoom files are written at the next save";
  EXPECT_EQ(foreign->SelectedVehicle(), 0);
  EXPECT_TRUE(other->Modified());
  // A fleet at the end of the other document's fleets.
  EXPECT_EQ(DropAs(*other->FleetBox, *w.file->FleetBox, 1, 1), Qt::CopyAction);
  // The other list had one line, so place 1 was its end and the copied fleet is at index 1.
  ASSERT_EQ(other->Document().Fleets.size(), 2u);
  EXPECT_EQ(FleetBytes(*other->Document().Fleets[1]), FleetBytes(*w.file->Document().Fleets[1]));
  EXPECT_EQ(other->SelectedFleet(), 1);
  // The source document stays as it was, with no step of its own.
  EXPECT_EQ(DocumentImage(w.file->Document()), source);
  EXPECT_FALSE(w.file->History().CanUndo());
  EXPECT_FALSE(w.file->Modified());
  // Each copy is a step of the document it went into, and both come out
  // again; the copies saved hold their zoom layers.
  EXPECT_EQ(other->History().UndoCommand(), ListCommand::DropFleet);
  // UndoCommand() names the step the next undo takes back. After this undo it is the vehicle's
  // drop, so the two copies were separate steps.
  other->iUndoClick();
  EXPECT_EQ(other->History().UndoCommand(), ListCommand::DropVehicle);
  // Puts the fleet back, so that the save and the comparison after it cover both copies.
  other->iRedoClick();
  ASSERT_TRUE(other->Save());
  TDocument reread;
  reread.FileName = other->FileName();
  ASSERT_TRUE(LoadDocument(reread).ok);
  EXPECT_EQ(DocumentBytes(reread), DocumentBytes(other->Document()));
  const TVehicle &back = *reread.Fleets[0]->Vehicles[0];
  for (const int layer : {LayerZoom2, LayerZoom4}) {
    ASSERT_TRUE(back.ZoomPresent[layer]) << layer;
    for (int view = 0; view < ViewCount; ++view) {
      // Compared with the source vehicle and not with the copy, so an error made on the way in, in
      // the save or in the load would show.
      const ConstViewPixels read = back.ViewBuffer(view, layer);
      const ConstViewPixels kept = zoomed.ViewBuffer(view, layer);
      // Has to come first: std::equal reads as many pixels from the second buffer as the first one
      // has, and would run past the end of a smaller one.
      ASSERT_EQ(read.width * read.height, kept.width * kept.height);
      EXPECT_TRUE(std::equal(read.pixels, read.pixels + read.width * read.height, kept.pixels))
          << "layer " << layer << ", view " << view;
    }
  }

  // A full fleet and a full document refuse a copy with the words of a
  // refused paste.
  while (foreign->NewVehicle(-1, "more") >= 0) {
  }
  Form().statusBar()->clearMessage();
  // A real drag offers both actions, so IgnoreAction means that neither was taken.
  EXPECT_EQ(DropAs(*foreign->VehicleBox, *w.steam->VehicleBox, 0, 0), Qt::IgnoreAction);
  EXPECT_EQ(Form().statusBar()->currentMessage(), Text(texts::fleet::VehiclesFull));
  // InsertFleet returns -1 once the document is full, which ends the loop.
  while (other->InsertFleet(-1, "more") >= 0) {
  }
  // Removes the text of the refused vehicle, so that the next check sees the words for a full
  // document.
  Form().statusBar()->clearMessage();
  EXPECT_EQ(DropAs(*other->FleetBox, *w.file->FleetBox, 0, 0), Qt::IgnoreAction);
  EXPECT_EQ(Form().statusBar()->currentMessage(), Text(texts::file::FleetsFull));
}
