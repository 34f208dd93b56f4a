#include "app_fixture.h"

#include "core/lang/texts/editor.h"
#include "core/lang/texts/menu.h"
#include "ui/editor/vehicle_form.h"
#include "ui/editor/view_box.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "support/model_samples.h"

using namespace kwy;
using namespace kwy::test;

namespace {

// The File menu's commands and the main window's keys, pressed in an active
// main window as a user presses them.
class FileMenuTest : public AppTest {
protected:
  void Activate() {
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  }
  // Presses a key where the focus is, in the active document window.
  void Press(const QKeySequence &keys) {
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form();
    QTest::keySequence(target, keys);
    Flush();
  }
  QAction *Item(const char *name) { return Form().findChild<QAction *>(name); }
  void OpenFileMenu() { emit Form().findChild<QMenu *>("mFile")->aboutToShow(); }
  static QString Native(const QKeySequence &keys) {
    return keys.toString(QKeySequence::NativeText);
  }
  // What the prompter was asked since the last call.
  QList<ScriptedPrompter::Kind> Asked() {
    QList<ScriptedPrompter::Kind> kinds;
    for (const auto &record : prompter_.Records())
      kinds << record.kind;
    prompter_.ClearRecords();
    return kinds;
  }
};

} // namespace

TEST_F(FileMenuTest, TheKeysOfDesktopProgramsStandBesideTheDesignedOnes) {
  Form();
  // Designed keys first; every key shown beside the caption.
  // The main window takes its captions out of the table: they are read from
  // the language file again here.
  Language language(prompter_);
  language.LoadLanguage(LangSource::Chosen);
  const struct {
    const char *item;
    int caption;
    QList<QKeySequence> keys;
  } items[] = {
      {"iNew", texts::menu::New, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
      {"iOpen", texts::menu::Open, {QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)}},
      {"iSave", texts::menu::Save, {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_S)}},
      {"iClose",
       texts::menu::Close,
       {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)}},
      {"iExit",
       texts::menu::Exit,
       {QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)}},
  };
  for (const auto &c : items) {
    QAction *item = Item(c.item);
    ASSERT_TRUE(item) << c.item;
    EXPECT_EQ(item->shortcuts(), c.keys) << c.item;
    QString shown = language.GetLangText(c.caption);
    if (c.keys.size() > 1)
      shown += "\t" + Native(c.keys[0]) + ", " + Native(c.keys[1]);
    EXPECT_EQ(item->text(), shown) << c.item;
  }
  ASSERT_TRUE(prompter_.Records().empty());

  const QString path = MakeDocument("a.kwy", {{"F", {"V"}}});
  Activate();
  // Ctrl+N: a new document; Ctrl+W closes it, after its question (No).
  Press(QKeySequence(Qt::CTRL | Qt::Key_N));
  ASSERT_EQ(Form().FileForms().size(), 1);
  Form().FileForms()[0]->FleetBox->setFocus();
  prompter_.Answer(PromptAnswer::No);
  Press(QKeySequence(Qt::CTRL | Qt::Key_W));
  EXPECT_TRUE(Form().FileForms().isEmpty());
  EXPECT_EQ(Asked(), QList({ScriptedPrompter::Kind::Message}));

  // F3 and Ctrl+O both ask for a file to open.
  for (const QKeySequence &keys : {QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)}) {
    prompter_.AnswerText(path);
    Press(keys);
    EXPECT_EQ(Asked(), QList({ScriptedPrompter::Kind::OpenFile})) << Native(keys).toStdString();
  }
  ASSERT_EQ(Form().FileForms().size(), 1);
  TFileForm *file = Form().FileForms()[0];

  // F2 and Ctrl+S save, also from a fleet window's list.
  TFleetForm *fleet = OpenFleet(*file, 0);
  ASSERT_TRUE(fleet);
  for (const QKeySequence &keys : {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_S)}) {
    file->SetModified(true);
    fleet->VehicleBox->setFocus();
    Press(keys);
    EXPECT_FALSE(file->Modified()) << Native(keys).toStdString();
  }

  // Ctrl+F4 closes the active window: the fleet window, then the file window.
  fleet->VehicleBox->setFocus();
  Press(QKeySequence(Qt::CTRL | Qt::Key_F4));
  EXPECT_TRUE(file->FleetForms().isEmpty());
  EXPECT_EQ(Form().ActiveChild(), file);
  file->FleetBox->setFocus();
  Press(QKeySequence(Qt::CTRL | Qt::Key_F4));
  EXPECT_TRUE(Form().FileForms().isEmpty());

  // Ctrl+Q and Alt+X end the program, after the question of a modified
  // document: Cancel keeps it running.
  Press(QKeySequence(Qt::CTRL | Qt::Key_N));
  for (const QKeySequence &keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_X)}) {
    prompter_.Answer(PromptAnswer::Cancel);
    Press(keys);
    EXPECT_EQ(Asked(), QList({ScriptedPrompter::Kind::Message})) << Native(keys).toStdString();
    EXPECT_TRUE(Form().isVisible());
  }
}

TEST_F(FileMenuTest, CtrlShiftZRedoesInTheEditorBesideCtrlY) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {}}}));
  TFleetForm *fleet = OpenFleet(*file, 0);
  ASSERT_TRUE(fleet);
  auto sample = test::SampleVehicle(2);
  ASSERT_EQ(fleet->InsertVehicle(0, sample), 0);
  fleet->VehicleBox->SelectIndex(0);
  fleet->VehicleBoxDblClick();
  ASSERT_EQ(fleet->VehicleForms().size(), 1);
  TVehicleForm *editor = fleet->VehicleForms()[0];
  Activate();
  QAction *redo = editor->EditMenu()->findChild<QAction *>("iRedo");
  ASSERT_TRUE(redo);
  const QList<QKeySequence> keys = {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
  EXPECT_EQ(redo->shortcuts(), keys);
  EXPECT_EQ(redo->text(),
            Text(texts::editor::Redo) + "\t" + Native(keys[0]) + ", " + Native(keys[1]));

  ViewBox *box = editor->Box(BoxLeft);
  for (const QKeySequence &key : keys) {
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    ASSERT_TRUE(editor->History().CanUndo());
    box->setFocus();
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ASSERT_TRUE(editor->History().CanRedo());
    Press(key);
    EXPECT_FALSE(editor->History().CanRedo()) << Native(key).toStdString();
    EXPECT_TRUE(editor->History().CanUndo()) << Native(key).toStdString();
  }
}

TEST_F(FileMenuTest, SaveAllCloseAllAndClearHistory) {
  TFileForm *a = Open(MakeDocument("a.kwy", {}));
  TFileForm *b = Open(MakeDocument("b.kwy", {}));
  Form().FileNewExecute();
  TFileForm *untitled = Form().ActiveFileForm();
  a->SetModified(true);
  b->SetModified(true);
  // Save All saves each modified document in turn; Cancel in the untitled
  // one's Save As stops there.
  prompter_.AnswerCancel();
  Form().FileSaveAllExecute();
  EXPECT_FALSE(a->Modified());
  EXPECT_FALSE(b->Modified());
  EXPECT_TRUE(untitled->Modified());
  EXPECT_EQ(Asked(), QList({ScriptedPrompter::Kind::SaveFile}));

  // Close All asks every modified document first; Cancel keeps them all.
  prompter_.Answer(PromptAnswer::Cancel);
  EXPECT_FALSE(Form().FileCloseAllExecute());
  EXPECT_EQ(Form().FileForms().size(), 3);
  prompter_.Answer(PromptAnswer::No);
  EXPECT_TRUE(Form().FileCloseAllExecute());
  Flush();
  EXPECT_TRUE(Form().FileForms().isEmpty());
  OpenFileMenu();
  for (const char *name : {"iSave", "iSaveAs", "iSaveAll", "iClose", "iCloseAll"})
    EXPECT_FALSE(Item(name)->isEnabled()) << name;

  // Clear History, at the end of the history, empties it.
  EXPECT_TRUE(Item("H0")->isVisible());
  EXPECT_TRUE(Item("iClearHistory")->isEnabled());
  const QList<QAction *> items = Form().findChild<QMenu *>("mFile")->actions();
  EXPECT_EQ(items.indexOf(Item("iClearHistory")), items.indexOf(Item("H61")) + 1);
  Item("iClearHistory")->trigger();
  OpenFileMenu();
  for (const QString &entry : Form().History().Entries())
    EXPECT_TRUE(entry.isEmpty());
  EXPECT_FALSE(Item("H0")->isVisible());
  EXPECT_FALSE(Item("iClearHistory")->isEnabled());
}
