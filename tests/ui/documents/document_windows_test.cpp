/*
 * Drives the file, fleet and vehicle windows through their click handlers, popups and mouse
 * events, and checks the lists, captions and document records that result. Answers are queued on
 * prompter_ before the command that asks for them. Messages() returns the boxes shown since it was
 * last read, as caption, bar and text, and the questions for a name are not among them. Commands
 * work on the selected line, and New and Paste put their line before it. Flush() stands between
 * closing a window and counting the windows that are left.
 */
#include "app_fixture.h"

#include "core/clipboard/clipboard_records.h"
#include "core/io/byte_writer.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/message.h"
#include "core/save/document_open.h"
#include "ui/common/clipboard_blocks.h"
#include "ui/editor/vehicle_form.h"

#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QTest>

using namespace kwy;
using namespace kwy::test;

namespace {

class DocumentWindowsTest : public AppTest {
protected:
  QStringList Lines(const DocumentListBox &box) {
    QStringList lines;
    for (int i = 0; i < box.count(); ++i)
      lines << box.item(i)->text();
    return lines;
  }
  // Enabled states of a popup's items, separators left out, and a check that
  // the Edit menu's copy of each, under the item's name, shows the same.
  QList<bool> Enabled(QMenu *popup, QMenu *editMenu) {
    // Emitting the signal by hand brings the items up to date as opening the popup would, without
    // a popup that waits for input.
    emit popup->aboutToShow();
    QList<bool> states;
    for (const QAction *item : popup->actions()) {
      // Separators are actions of the menu too; counted in, they would shift the positions the
      // expected lists rely on.
      if (item->isSeparator())
        continue;
      const QString name = item->objectName();
      const auto *copy = editMenu->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
      // ASSERT_TRUE cannot be used in a function that returns a value, so the check goes on after
      // a failure and the test of copy below keeps a null pointer from being read.
      EXPECT_TRUE(copy) << name.toStdString();
      if (copy) {
        EXPECT_EQ(copy->isEnabled(), item->isEnabled()) << name.toStdString();
        EXPECT_EQ(copy->text(), item->text()) << name.toStdString();
      }
      // Added even when the copy was not found, so that one missing item does not shift the states
      // after it.
      states << item->isEnabled();
    }
    return states;
  }
  // Hits empty space as long as the lines do not reach the last few pixels of the viewport. With a
  // list long enough to fill it, the click would select a line instead.
  static void ClickBelowTheLines(DocumentListBox &box) {
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(5, box.viewport()->height() - 3));
  }
  static QList<TVehicleForm *> Editors(TFleetForm &fleet) { return fleet.VehicleForms(); }
};

} // namespace

TEST_F(DocumentWindowsTest, FleetCommandsAskTheirQuestions) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"One", {}}, {"Two", {}}}));
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->Modified());

  // New before the selected fleet; Cancel and an empty name make nothing.
  file->FleetBox->SelectIndex(1);
  // Two commands follow, but one message is expected for them: a cancelled question ends silently.
  prompter_.AnswerCancel();
  file->pNewClick();
  prompter_.AnswerText("");
  file->pNewClick();
  EXPECT_EQ(Messages(), QStringList({Text(544) + "|" + Text(548)}));
  EXPECT_FALSE(file->Modified());
  prompter_.AnswerText("Middle");
  file->pNewClick();
  // One record, though three names were asked for by now: reading Messages() above has emptied the
  // prompter's records.
  ASSERT_EQ(prompter_.Records().size(), 1u);
  EXPECT_EQ(prompter_.Records()[0].caption, Text(546));
  EXPECT_EQ(prompter_.Records()[0].text, Text(547));
  EXPECT_EQ(Lines(*file->FleetBox), QStringList({"One", "Middle", "Two"}));
  EXPECT_EQ(file->SelectedFleet(), 1);
  EXPECT_TRUE(file->Modified());
  EXPECT_EQ(file->windowTitle(), "a.kwy *");
  prompter_.ClearRecords();

  // A click below the lines clears the selection: New appends.
  ClickBelowTheLines(*file->FleetBox);
  EXPECT_EQ(file->SelectedFleet(), -1);
  // Of the 40 characters typed, 32 stay. A name that is too long is cut, not refused.
  prompter_.AnswerText(QString(40, 'x'));
  file->pNewClick();
  EXPECT_EQ(Lines(*file->FleetBox).last(), QString(32, 'x'));

  // Rename shows in the open fleet window at once; an unchanged name does nothing.
  TFleetForm *fleet = OpenFleet(*file, 0);
  ASSERT_TRUE(fleet);
  EXPECT_EQ(fleet->windowTitle(), "[a.kwy] - One");
  // New and OpenFleet have run since the last selection, so it is set again for both renames to
  // reach the first fleet.
  file->FleetBox->SelectIndex(0);
  prompter_.AnswerText("One");
  file->pRenameClick();
  prompter_.AnswerText("First");
  file->pRenameClick();
  EXPECT_EQ(Lines(*file->FleetBox)[0], "First");
  EXPECT_EQ(file->Document().Fleets[0]->Name, "First");
  EXPECT_EQ(fleet->windowTitle(), "[a.kwy] - First");
  EXPECT_TRUE(Messages().isEmpty());

  // Delete asks; deleting a fleet closes its window.
  prompter_.Answer(PromptAnswer::No);
  file->pDeleteClick();
  // Four lines: the two of the file, "Middle" and the long name. Answering No has removed none.
  EXPECT_EQ(file->FleetBox->count(), 4);
  prompter_.Answer(PromptAnswer::Yes);
  file->pDeleteClick();
  // Two equal entries, one for the refused and one for the confirmed deletion.
  EXPECT_EQ(Messages(), QStringList({Text(541) + "|" + Text(549), Text(541) + "|" + Text(549)}));
  EXPECT_EQ(Lines(*file->FleetBox)[0], "Middle");
  // The closed window has left the file window's list already, before Flush() runs.
  EXPECT_TRUE(file->FleetForms().isEmpty());
  Flush();
  EXPECT_EQ(Form().ActiveFileForm(), file);
}

TEST_F(DocumentWindowsTest, TenFleetsDisableNewAndPasteAndRefuseAnEleventh) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {}}}));
  // pEdit, pNew, pRename, pCut, pCopy, pPaste, pDelete, pMoveUp, pMoveDown, pTrain
  EXPECT_EQ(Enabled(file->FilePopupMenu, file->EditMenu()),
            QList<bool>({false, true, false, false, false, false, false, false, false, false}));
  file->FleetBox->SelectIndex(0);
  file->pCopyClick();
  // The copy just made is what enables Paste. A single fleet is first and last at once, so both
  // moves stay disabled.
  EXPECT_EQ(Enabled(file->FilePopupMenu, file->EditMenu()),
            QList<bool>({true, true, true, true, true, true, true, false, false, true}));
  // InsertFleet with -1 appends and returns the new index, so with one fleet present the returned
  // values run from 1 to MaxFleets - 1.
  for (int i = 1; i < MaxFleets; ++i)
    EXPECT_EQ(file->InsertFleet(-1, QString::number(i)), i);
  // At the limit the return value is -1 and the list keeps its length, whatever position was asked
  // for.
  EXPECT_EQ(file->InsertFleet(0, "eleventh"), -1);
  EXPECT_EQ(file->FleetBox->count(), MaxFleets);
  file->FleetBox->SelectIndex(0);
  EXPECT_EQ(Enabled(file->FilePopupMenu, file->EditMenu()),
            QList<bool>({true, false, true, true, true, false, true, false, true, true}));
  // A direct call goes past the disabled menu item, so this shows that the command itself keeps
  // the limit too.
  file->pPasteClick();
  EXPECT_EQ(file->Document().Fleets.size(), std::size_t(MaxFleets));
}

TEST_F(DocumentWindowsTest, FleetsMoveBetweenDocumentsByteForByte) {
  TFileForm *a = Open(MakeDocument("a.kwy", {{"Steam", {"Loco", "Tender"}}, {"Other", {}}}));
  TFileForm *b = Open(MakeDocument("b.kwy", {{"X", {}}, {"Y", {}}}));
  TFleet &steam = *a->Document().Fleets[0];
  // A zoom layer with one pixel set makes the comparison cover more than names and the normal
  // layer.
  steam.Vehicles[1]->CreateLayer(LayerZoom2);
  steam.Vehicles[1]->ViewBuffer(3, LayerZoom2).At(1, 1) = 0x05123456;
  // The bytes are kept apart from the fleet, so they can still be compared after the fleet has
  // been cut from its document.
  const QByteArray record = FleetBytes(steam);

  a->FleetBox->SelectIndex(0);
  a->pCopyClick();
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->data(FleetFormat), record);

  b->FleetBox->SelectIndex(1);
  b->pPasteClick();
  EXPECT_EQ(Lines(*b->FleetBox), QStringList({"X", "Steam", "Y"}));
  EXPECT_EQ(b->SelectedFleet(), 1);
  EXPECT_TRUE(b->Modified());
  const TFleet &pasted = *b->Document().Fleets[1];
  EXPECT_EQ(FleetBytes(pasted), record);
  // Equal bytes in a different object: the paste made vehicles of its own and shares none with the
  // source document.
  EXPECT_NE(pasted.Vehicles[0].get(), steam.Vehicles[0].get());

  // Cutting a fleet with open windows closes them all.
  TFleetForm *fleet = OpenFleet(*a, 0);
  fleet->VehicleBox->SelectIndex(0);
  fleet->VehicleBoxDblClick();
  // Ensures that an editor is open below the fleet window; otherwise the cut would have less to
  // close than the test means to cover.
  ASSERT_EQ(fleet->VehicleForms().size(), 1);
  a->FleetBox->SelectIndex(0);
  a->pCutClick();
  Flush();
  EXPECT_EQ(Lines(*a->FleetBox), QStringList({"Other"}));
  EXPECT_TRUE(a->Modified());
  EXPECT_TRUE(a->FleetForms().isEmpty());
  // The file windows of the two documents are what remains.
  EXPECT_EQ(Form().MdiArea()->subWindowList().size(), 2);
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(FleetFormat), record);
}

TEST_F(DocumentWindowsTest, PasteTakesTheWrappedFormatAndRefusesABrokenBlock) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {"V"}}}));
  const QByteArray record = FleetBytes(*file->Document().Fleets[0]);
  struct Case {
    const char *name;
    QString format;
    QByteArray block;
    bool pasted;
  };
  // The first two blocks are whole and differ in the name of the format. The next two are cut
  // short under the right name, and the last is a whole fleet under the name of another record.
  const Case cases[] = {
      {"plain", "KWY_Fleet", record, true},
      {"wrapped", "application/x-qt-windows-mime;value=\"KWY_Fleet\"", record, true},
      {"short", "KWY_Fleet", record.left(record.size() - 1), false},
      {"name only", "KWY_Fleet", record.left(66), false},
      {"other format", "KWY_Vehicle", record, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The clipboard takes ownership in setMimeData, so the object is not deleted here.
    auto *data = new QMimeData;
    data->setData(c.format, c.block);
    QGuiApplication::clipboard()->setMimeData(data);
    // Read anew for each case, because the accepted pastes add up: 1 fleet becomes 2, then 3, and
    // stays at 3 for the refused blocks.
    const std::size_t before = file->Document().Fleets.size();
    emit file->FilePopupMenu->aboutToShow();
    // The menu goes by the format's name and does not look into the block. A short block therefore
    // leaves Paste enabled, and the command is what refuses it.
    EXPECT_EQ(file->pPaste->isEnabled(), c.format.contains("KWY_Fleet"));
    file->pPasteClick();
    EXPECT_EQ(file->Document().Fleets.size(), before + (c.pasted ? 1 : 0));
  }
  QGuiApplication::clipboard()->clear();
  emit file->FilePopupMenu->aboutToShow();
  EXPECT_FALSE(file->pPaste->isEnabled());
}

TEST_F(DocumentWindowsTest, VehiclesMoveBetweenFleetsAndDocuments) {
  TFileForm *a = Open(MakeDocument("a.kwy", {{"F", {"Loco", "Coach"}}}));
  TFileForm *b = Open(MakeDocument("b.kwy", {{"G", {"P", "Q"}}}));
  TFleetForm *from = OpenFleet(*a, 0);
  TFleetForm *to = OpenFleet(*b, 0);
  TVehicle &coach = *a->Document().Fleets[0]->Vehicles[1];
  coach.SteamCount = 1;
  coach.Steam[8] = -7; // entries beyond the count go along
  const QByteArray record = VehicleBytes(coach);

  // pEdit, pNew, pCut, pCopy, pPaste, pDelete, pImport, pMoveUp, pMoveDown, pTrain
  EXPECT_EQ(Enabled(to->FleetPopupMenu, to->EditMenu()),
            QList<bool>({false, true, false, false, false, false, true, false, false, true}));
  // Copying is done from the window of one document and pasting in that of another, so the
  // clipboard is the one link between them.
  from->VehicleBox->SelectIndex(1);
  from->pCopyClick();
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(VehicleFormat), record);
  EXPECT_EQ(record.size(), VehicleRecordSize(coach));

  to->VehicleBox->SelectIndex(1);
  to->pPasteClick();
  EXPECT_EQ(Lines(*to->VehicleBox), QStringList({"P", "Coach", "Q"}));
  EXPECT_EQ(VehicleBytes(*b->Document().Fleets[0]->Vehicles[1]), record);
  EXPECT_TRUE(b->Modified());
  // A copy leaves the source document unmarked; the paste marked its target.
  EXPECT_FALSE(a->Modified());

  // New asks for a name; nothing selected appends.
  ClickBelowTheLines(*to->VehicleBox);
  // An empty name brings a message and no vehicle, as with fleets, but with a text of its own.
  prompter_.AnswerText("");
  to->pNewClick();
  EXPECT_EQ(Messages(), QStringList({Text(544) + "|" + Text(553)}));
  prompter_.AnswerText("Wagon");
  to->pNewClick();
  EXPECT_EQ(Lines(*to->VehicleBox).last(), "Wagon");
  // "P", "Coach" and "Q" hold 0 to 2, so the appended vehicle is at 3 and selected.
  EXPECT_EQ(to->SelectedVehicle(), 3);

  // Sixteen vehicles: New, Paste and Import are disabled and a seventeenth is refused.
  while (to->NewVehicle(-1, "more") >= 0) {
  }
  // NewVehicle returned a negative index once the fleet was full, which ended the loop.
  EXPECT_EQ(b->Document().Fleets[0]->Vehicles.size(), std::size_t(MaxVehiclesPerFleet));
  // Both moves are enabled, so the selected line is neither the first nor the last: the vehicles
  // added by the loop did not take the selection.
  EXPECT_EQ(Enabled(to->FleetPopupMenu, to->EditMenu()),
            QList<bool>({true, false, true, true, false, true, false, true, true, true}));
  auto spare = std::make_unique<TVehicle>();
  // InsertVehicle is given the pointer itself, and on refusal the caller still owns the vehicle.
  // Emptying it before the check of the limit would lose the vehicle.
  EXPECT_EQ(to->InsertVehicle(0, spare), -1);
  EXPECT_TRUE(spare);

  // Cut takes the vehicle out without a question.
  from->VehicleBox->SelectIndex(0);
  from->pCutClick();
  EXPECT_EQ(Lines(*from->VehicleBox), QStringList({"Coach"}));
  EXPECT_TRUE(a->Modified());
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(DocumentWindowsTest, EditorsOpenOncePerVehicleAndCloseWithTheirVehicleOrFleet) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {"Loco", "Coach", "Van"}}}));
  TFleetForm *fleet = OpenFleet(*file, 0);
  // The rectangle is in coordinates of the viewport, which is why the clicks go there and not to
  // the list.
  const QRect line = fleet->VehicleBox->visualItemRect(fleet->VehicleBox->item(0));
  // A double click as the system delivers it: a click, then the double-click press.
  QTest::mouseClick(fleet->VehicleBox->viewport(), Qt::LeftButton, {}, line.center());
  QTest::mouseDClick(fleet->VehicleBox->viewport(), Qt::LeftButton, {}, line.center());
  ASSERT_EQ(Editors(*fleet).size(), 1);
  TVehicleForm *editor = Editors(*fleet)[0];
  EXPECT_EQ(editor->Tag(), VehicleFormTag);
  EXPECT_EQ(editor->windowTitle(), "Loco");
  EXPECT_EQ(Form().ActiveChild(), editor);
  EXPECT_EQ(Form().ActiveFileForm(), file);

  fleet->VehicleBox->SelectIndex(1);
  fleet->VehicleBoxDblClick();
  fleet->VehicleBox->SelectIndex(0);
  fleet->VehicleBoxDblClick();
  // Three openings but two editors: the second request for "Loco" brings its existing editor to
  // the front.
  EXPECT_EQ(Editors(*fleet).size(), 2);
  EXPECT_EQ(Form().ActiveChild(), editor);

  editor->MarkModified();
  EXPECT_TRUE(file->Modified());
  EXPECT_FALSE(file->Document().Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom2])
      << "a change of the normal layer leaves the zoom files";

  // Deleting a vehicle closes its editor.
  prompter_.Answer(PromptAnswer::Yes);
  fleet->pDeleteClick();
  Flush();
  ASSERT_EQ(Editors(*fleet).size(), 1);
  EXPECT_EQ(Editors(*fleet)[0]->windowTitle(), "Coach");

  // Closing the fleet window closes the rest; the document stays as it was.
  fleet->CloseWindow();
  Flush();
  EXPECT_TRUE(file->FleetForms().isEmpty());
  EXPECT_EQ(Form().MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(file->Document().Fleets[0]->Vehicles.size(), 2u);
}

TEST_F(DocumentWindowsTest, CloseQuestionSavesDiscardsOrKeeps) {
  const QString path = MakeDocument("a.kwy", {{"F", {}}});
  // Opens the file anew at every call, so a later call sees what a save has written since.
  const auto fileBytes = [&] {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  };
  const QByteArray original = fileBytes();

  // Not modified: no question.
  TFileForm *file = Open(path);
  file->CloseWindow();
  Flush();
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(Form().FileForms().isEmpty());

  file = Open(path);
  file->InsertFleet(-1, "Added");
  file->SetModified(true);
  prompter_.Answer(PromptAnswer::Cancel);
  // False means that the window stays open, and with it the pointer stays usable for the next
  // answer.
  EXPECT_FALSE(file->CloseWindow());
  EXPECT_EQ(Messages(), QStringList({Text(542) + "|" + FormatLangText(Text(545), "a.kwy")}));
  EXPECT_EQ(Form().FileForms().size(), 1);

  prompter_.Answer(PromptAnswer::No);
  EXPECT_TRUE(file->CloseWindow());
  Flush();
  EXPECT_TRUE(Form().FileForms().isEmpty());
  // Compares the file on disk, since the discarded fleet existed in memory alone.
  EXPECT_EQ(fileBytes(), original);

  file = Open(path);
  file->InsertFleet(-1, "Added");
  file->SetModified(true);
  prompter_.Answer(PromptAnswer::Yes);
  EXPECT_TRUE(file->CloseWindow());
  Flush();
  EXPECT_TRUE(Form().FileForms().isEmpty());
  // Loading into a second document shows what reached the disk: the fleet "F" and the added one.
  TDocument reread;
  reread.FileName = path;
  ASSERT_TRUE(LoadDocument(reread).ok);
  EXPECT_EQ(reread.Fleets.size(), 2u);

  // An untitled document answered Yes goes through Save As; Cancel there keeps it.
  Form().FileNewExecute();
  file = Form().FileForms()[0];
  // Answers are used in the order of the questions: first whether to save, then the name. The new
  // document asks although the test has changed nothing in it.
  prompter_.Answer(PromptAnswer::Yes);
  prompter_.AnswerCancel();
  EXPECT_FALSE(file->CloseWindow());
  const QString named = Path("named.kwy");
  prompter_.Answer(PromptAnswer::Yes);
  prompter_.AnswerText(named);
  EXPECT_TRUE(file->CloseWindow());
  EXPECT_TRUE(QFile::exists(named));
  EXPECT_FALSE(QFile::exists(QDir::current().filePath(Text(501) + "01.kwy")));
}

TEST_F(DocumentWindowsTest, FileMessagesGiveTheReasonAfterTheDesignedText) {
  // A document cut in its fleet table: the table's first entry starts at byte
  // 10 and has only one byte.
  const QString cut = Path("cut.kwy");
  QFile f(cut);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The length is given because the data is binary. Ten bytes fill offsets 0 to 9, so the last one
  // stands alone at offset 10, the number the message must name.
  f.write(QByteArray("text\x1A\x46\x5A\xC7\x38\x53\xA0", 11));
  // Closing writes out the buffered bytes before the application reads the file.
  f.close();
  ASSERT_TRUE(QDir(Path("")).mkdir("folder.kwy"));
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {Path("missing.kwy"), Text(texts::message::NoSuchFile)},
      {Path("folder.kwy"), Text(texts::message::IsFolder)},
      {cut, FormatLangText(Text(texts::message::DamagedAt), 10)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    Form().OpenDocument(c.path);
    Flush();
    // The reason comes on a line of its own after the general text, which names the full path.
    EXPECT_EQ(Messages(),
              QStringList({Text(544) + "|" + FormatLangText(Text(555), c.path) + "\n" + c.reason}));
  }

  // A save whose folder has gone names the temporary file, as designed, and why.
  ASSERT_TRUE(QDir(Path("")).mkdir("gone"));
  TFileForm *file = Open(MakeDocument("gone/a.kwy", {{"Fleet", {}}}));
  ASSERT_NE(file, nullptr);
  // The folder has to exist for the document to open and must be gone before the save, which then
  // fails at its first file, "~a.tmp" beside "a.kwy".
  ASSERT_TRUE(QDir(Path("gone")).removeRecursively());
  EXPECT_FALSE(file->Save());
  EXPECT_EQ(Messages(),
            QStringList({Text(544) + "|" + FormatLangText(Text(555), Path("gone/~a.tmp")) + "\n" +
                         Text(texts::message::NoSuchFile)}));
}

TEST_F(DocumentWindowsTest, AFailedLoadIsReportedAndClosesItsWindow) {
  const QString path = Path("broken.kwy");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("no document\x1A");
  f.close();
  Form().OpenDocument(path);
  Flush();
  EXPECT_TRUE(Form().FileForms().isEmpty());
  EXPECT_TRUE(Form().MdiArea()->subWindowList().isEmpty());
  // The designed text, then why: no signature follows the text.
  EXPECT_EQ(Messages(), QStringList({Text(544) + "|" + FormatLangText(Text(555), path) + "\n" +
                                     Text(texts::message::WrongSignature)}));
  // A document that could not be loaded is not entered in the main form's history.
  EXPECT_EQ(Form().History()[0], "");
}
