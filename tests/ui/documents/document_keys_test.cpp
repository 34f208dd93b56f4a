#include "app_fixture.h"

#include "core/clipboard/clipboard_records.h"
#include "core/io/byte_writer.h"
#include "ui/common/clipboard_blocks.h"
#include "ui/editor/vehicle_form.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

using namespace kwy;
using namespace kwy::test;

namespace {

// A key as a test presses it: the key and its modifiers.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The file and fleet windows of a document with three fleets, the first with
// three vehicles, shown in an active main window so that keys arrive as a
// user's do.
class DocumentKeysTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    file_ = Open(MakeDocument(
        "keys.kwy", {{"First", {"Loco", "Coach", "Wagon"}}, {"Second", {}}, {"Third", {}}}));
    ASSERT_TRUE(file_);
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  }

  static void Press(QWidget *target, Key key) {
    target->setFocus();
    QTest::keyClick(target, key.key, key.modifiers);
  }
  static QStringList Lines(const DocumentListBox &box) {
    QStringList lines;
    for (int i = 0; i < box.count(); ++i)
      lines << box.item(i)->text();
    return lines;
  }
  static std::optional<QByteArray> Held(const char *format) { return TakeClipboardBlock(format); }
  QString StatusMessage() { return Form().statusBar()->currentMessage(); }
  static QString Native(const QKeySequence &keys) {
    return keys.toString(QKeySequence::NativeText);
  }

  TFileForm *file_ = nullptr;
};

} // namespace

TEST_F(DocumentKeysTest, CtrlCInTheListsNeverPutsTheirLinesOnTheClipboardAsText) {
  TFleetForm *fleet = OpenFleet(*file_, 0);
  ASSERT_TRUE(fleet);
  // The record of the first line goes on the clipboard by `command`; Ctrl+C
  // and Ctrl+Insert then, whatever line is current, leave it there.
  const auto keepsRecord = [](DocumentListBox *box, const std::function<void()> &command,
                              const char *format, const QByteArray &record) {
    box->SelectIndex(0);
    command();
    ASSERT_EQ(Held(format), record);
    Press(box, {Qt::Key_C, Qt::ControlModifier});
    Press(box, {Qt::Key_Insert, Qt::ControlModifier});
    EXPECT_EQ(Held(format), record);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
  };
  keepsRecord(
      fleet->VehicleBox, [fleet] { fleet->pCutClick(); }, VehicleFormat,
      VehicleBytes(*fleet->Fleet().Vehicles[0]));
  keepsRecord(
      file_->FleetBox, [this] { file_->pCutClick(); }, FleetFormat,
      FleetBytes(*file_->Document().Fleets[0]));
  // After Copy the line stays selected: Ctrl+C copies the same record again.
  keepsRecord(
      file_->FleetBox, [this] { file_->pCopyClick(); }, FleetFormat,
      FleetBytes(*file_->Document().Fleets[0]));
}

TEST_F(DocumentKeysTest, TheFileWindowsListTakesTheKeysOfItsCommands) {
  DocumentListBox *box = file_->FleetBox;
  // Ctrl+X, then Ctrl+V before another line: the fleet comes back there.
  box->SelectIndex(0);
  Press(box, {Qt::Key_X, Qt::ControlModifier});
  EXPECT_EQ(Lines(*box), QStringList({"Second", "Third"}));
  EXPECT_TRUE(file_->Modified());
  box->SelectIndex(1);
  Press(box, {Qt::Key_V, Qt::ControlModifier});
  EXPECT_EQ(Lines(*box), QStringList({"Second", "First", "Third"}));
  // Ctrl+C copies the record: Ctrl+V then adds a second of it.
  box->SelectIndex(2);
  Press(box, {Qt::Key_C, Qt::ControlModifier});
  Press(box, {Qt::Key_V, Qt::ControlModifier});
  EXPECT_EQ(Lines(*box), QStringList({"Second", "First", "Third", "Third"}));

  // Insert makes a new fleet before the selected line, as New Fleet does.
  box->SelectIndex(1);
  prompter_.AnswerText("Inserted");
  Press(box, {Qt::Key_Insert});
  EXPECT_EQ(Lines(*box), QStringList({"Second", "Inserted", "First", "Third", "Third"}));
  EXPECT_EQ(box->SelectedIndex(), 1);
  prompter_.AnswerCancel();
  Press(box, {Qt::Key_Insert});
  EXPECT_EQ(box->count(), 5);
  file_->DeleteFleet(1);

  // Shift+F2 renames; F2 stays Save, as designed.
  box->SelectIndex(0);
  prompter_.AnswerText("Renamed");
  Press(box, {Qt::Key_F2, Qt::ShiftModifier});
  EXPECT_EQ(Lines(*box)[0], "Renamed");
  EXPECT_TRUE(file_->Modified());
  Press(box, {Qt::Key_F2});
  EXPECT_FALSE(file_->Modified());
  EXPECT_EQ(Lines(*box)[0], "Renamed");

  // Delete asks the designed question; No keeps the fleet, Yes deletes it.
  prompter_.ClearRecords();
  prompter_.Answer(PromptAnswer::No);
  Press(box, {Qt::Key_Delete});
  EXPECT_EQ(Messages(), QStringList({Text(541) + "|" + Text(549)}));
  EXPECT_EQ(box->count(), 4);
  prompter_.Answer(PromptAnswer::Yes);
  Press(box, {Qt::Key_Delete});
  EXPECT_EQ(Lines(*box), QStringList({"First", "Third", "Third"}));
  EXPECT_EQ(Messages(), QStringList({Text(541) + "|" + Text(549)}));

  // Enter, from either key, opens the selected fleet, or brings it forward.
  box->SelectIndex(0);
  Press(box, {Qt::Key_Return});
  ASSERT_EQ(file_->FleetForms().size(), 1);
  EXPECT_EQ(Form().ActiveChild(), file_->FleetForms()[0]);
  file_->BringToFront();
  Press(box, {Qt::Key_Enter, Qt::KeypadModifier});
  EXPECT_EQ(file_->FleetForms().size(), 1);
  EXPECT_EQ(Form().ActiveChild(), file_->FleetForms()[0]);

  // Typed in the information text the keys are the text's.
  file_->BringToFront();
  const QString info = file_->InfoMemo->toPlainText();
  Press(file_->InfoMemo, {Qt::Key_Delete});
  Press(file_->InfoMemo, {Qt::Key_Return});
  EXPECT_EQ(file_->FleetBox->count(), 3);
  EXPECT_EQ(file_->FleetForms().size(), 1);
  EXPECT_NE(file_->InfoMemo->toPlainText(), info);
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(DocumentKeysTest, TheFleetWindowsListTakesTheKeysOfItsCommands) {
  TFleetForm *fleet = OpenFleet(*file_, 0);
  ASSERT_TRUE(fleet);
  DocumentListBox *box = fleet->VehicleBox;
  box->SelectIndex(0);
  Press(box, {Qt::Key_X, Qt::ControlModifier});
  EXPECT_EQ(Lines(*box), QStringList({"Coach", "Wagon"}));
  Press(box, {Qt::Key_V, Qt::ControlModifier}); // nothing selected: at the end
  EXPECT_EQ(Lines(*box), QStringList({"Coach", "Wagon", "Loco"}));
  box->SelectIndex(1);
  Press(box, {Qt::Key_C, Qt::ControlModifier});
  box->SelectIndex(0);
  Press(box, {Qt::Key_V, Qt::ControlModifier});
  EXPECT_EQ(Lines(*box), QStringList({"Wagon", "Coach", "Wagon", "Loco"}));

  prompter_.ClearRecords();
  prompter_.Answer(PromptAnswer::Yes);
  box->SelectIndex(0);
  Press(box, {Qt::Key_Delete});
  EXPECT_EQ(Messages(), QStringList({Text(541) + "|" + Text(554)}));
  EXPECT_EQ(Lines(*box), QStringList({"Coach", "Wagon", "Loco"}));

  // Insert makes a new vehicle before the selected line.
  box->SelectIndex(1);
  prompter_.AnswerText("Tender");
  Press(box, {Qt::Key_Insert});
  EXPECT_EQ(Lines(*box), QStringList({"Coach", "Tender", "Wagon", "Loco"}));
  fleet->DeleteVehicle(1);

  box->SelectIndex(2);
  Press(box, {Qt::Key_Return});
  ASSERT_EQ(fleet->VehicleForms().size(), 1);
  EXPECT_EQ(&fleet->VehicleForms()[0]->Vehicle(), fleet->Fleet().Vehicles[2].get());
}

TEST_F(DocumentKeysTest, TheMenusShowTheKeys) {
  TFleetForm *fleet = OpenFleet(*file_, 0);
  ASSERT_TRUE(fleet);
  // What each item shows after its caption, in the popup and the Edit menu.
  const QString enter = Native(QKeySequence(Qt::Key_Enter));
  const QString del = Native(QKeySequence(Qt::Key_Delete));
  const QString insert = Native(QKeySequence(Qt::Key_Insert));
  const auto ctrl = [](Qt::Key key) { return Native(QKeySequence(Qt::CTRL | key)); };
  const struct {
    QMenu *popup;
    QMenu *edit;
    const char *item;
    int caption;
    QString keys;
  } cases[] = {
      {file_->FilePopupMenu, file_->EditMenu(), "pEdit", 50, enter},
      {file_->FilePopupMenu, file_->EditMenu(), "pNew", 51, insert},
      {file_->FilePopupMenu, file_->EditMenu(), "pRename", 52,
       Native(QKeySequence(Qt::SHIFT | Qt::Key_F2))},
      {file_->FilePopupMenu, file_->EditMenu(), "pCut", 53, ctrl(Qt::Key_X)},
      {file_->FilePopupMenu, file_->EditMenu(), "pCopy", 54, ctrl(Qt::Key_C)},
      {file_->FilePopupMenu, file_->EditMenu(), "pPaste", 55, ctrl(Qt::Key_V)},
      {file_->FilePopupMenu, file_->EditMenu(), "pDelete", 56, del},
      {fleet->FleetPopupMenu, fleet->EditMenu(), "pEdit", 60, enter},
      {fleet->FleetPopupMenu, fleet->EditMenu(), "pNew", 61, insert},
      {fleet->FleetPopupMenu, fleet->EditMenu(), "pCut", 62, ctrl(Qt::Key_X)},
      {fleet->FleetPopupMenu, fleet->EditMenu(), "pCopy", 63, ctrl(Qt::Key_C)},
      {fleet->FleetPopupMenu, fleet->EditMenu(), "pPaste", 64, ctrl(Qt::Key_V)},
      {fleet->FleetPopupMenu, fleet->EditMenu(), "pDelete", 65, del},
      {fleet->FleetPopupMenu, fleet->EditMenu(), "pImport", 66, ""},
  };
  for (const auto &c : cases) {
    const QString expected = c.keys.isEmpty() ? Text(c.caption) : Text(c.caption) + "\t" + c.keys;
    QAction *item = c.popup->findChild<QAction *>(c.item);
    ASSERT_TRUE(item) << c.item;
    EXPECT_EQ(item->text(), expected) << c.item;
    // The Edit menu's copy carries the popup item's name.
    QAction *copy = c.edit->findChild<QAction *>(c.item, Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(copy) << c.item;
    EXPECT_EQ(copy->text(), expected) << c.item;
    // The keys are the list's: in an open menu Enter chooses the highlighted
    // item, not the one that shows Enter.
    EXPECT_TRUE(item->shortcuts().isEmpty()) << c.item;
  }
}

TEST_F(DocumentKeysTest, TheMenuKeyAndShiftF10OpenThePopupAtTheSelectedLine) {
  DocumentListBox *box = file_->FleetBox;
  const Key keys[] = {{Qt::Key_Menu}, {Qt::Key_F10, Qt::ShiftModifier}};
  for (const Key &key : keys) {
    box->SelectIndex(1);
    Press(box, key);
    ASSERT_TRUE(file_->FilePopupMenu->isVisible()) << key.key;
    const QRect line = box->visualItemRect(box->item(1));
    EXPECT_EQ(file_->FilePopupMenu->pos(), box->viewport()->mapToGlobal(line.bottomLeft()))
        << key.key;
    file_->FilePopupMenu->hide();
  }
  // The keyboard's menu request of the window system does the same.
  box->SelectIndex(2);
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                            box->mapToGlobal(QPoint(1, 1)));
  QCoreApplication::sendEvent(box, &request);
  ASSERT_TRUE(file_->FilePopupMenu->isVisible());
  EXPECT_EQ(file_->FilePopupMenu->pos(), box->KeyboardPopupPosition());
  file_->FilePopupMenu->hide();
}

TEST_F(DocumentKeysTest, RefusedPastesSayWhyInTheStatusBar) {
  TFleetForm *fleet = OpenFleet(*file_, 0);
  ASSERT_TRUE(fleet);
  auto full = std::make_unique<TFleet>();
  full->Name = "Seventeen";
  for (int i = 0; i < MaxVehiclesPerFleet + 1; ++i)
    full->Vehicles.push_back(std::make_unique<TVehicle>());
  struct Case {
    const char *what;
    const char *format;
    QByteArray block; // empty: the clipboard holds no block of the format
    DocumentListBox *box;
    int message;
  };
  const Case cases[] = {
      {"no fleet", FleetFormat, {}, file_->FleetBox, 171},
      {"a broken fleet", FleetFormat, "KWY", file_->FleetBox, 172},
      {"a fleet of seventeen", FleetFormat, FleetBytes(*full), file_->FleetBox, 172},
      {"no vehicle", VehicleFormat, {}, fleet->VehicleBox, 175},
      {"a broken vehicle", VehicleFormat, "KWY", fleet->VehicleBox, 176},
  };
  for (const Case &c : cases) {
    Form().statusBar()->clearMessage();
    if (c.block.isEmpty())
      QGuiApplication::clipboard()->setText("text");
    else
      PutClipboardBlock(c.format, c.block);
    Press(c.box, {Qt::Key_V, Qt::ControlModifier});
    EXPECT_EQ(StatusMessage(), Text(c.message)) << c.what;
  }
  EXPECT_EQ(file_->FleetBox->count(), 3);
  EXPECT_EQ(fleet->VehicleBox->count(), 3);
  EXPECT_FALSE(file_->Modified());

  // Full: ten fleets, sixteen vehicles.
  while (file_->FleetBox->count() < MaxFleets)
    file_->InsertFleet(-1, "More");
  PutClipboardBlock(FleetFormat, FleetBytes(*file_->Document().Fleets[1]));
  file_->pPasteClick();
  EXPECT_EQ(StatusMessage(), Text(173));
  while (fleet->VehicleBox->count() < MaxVehiclesPerFleet)
    fleet->NewVehicle(-1, "More");
  PutClipboardBlock(VehicleFormat, VehicleBytes(*fleet->Fleet().Vehicles[0]));
  fleet->pPasteClick();
  EXPECT_EQ(StatusMessage(), Text(177));
  EXPECT_TRUE(Messages().isEmpty()); // a word, not a box
}
