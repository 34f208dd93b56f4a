/*
 * Takes the main window through whole user actions, from the first start over opening, saving and
 * arranging documents to the exit. Form() makes the window when there is none and DestroyForm()
 * ends it, so the two together stand for a restart, with the settings file in the fixture's folder
 * carrying the state across. Answers are scripted in the order the questions will come, before the
 * command that asks them. Messages() then gives the boxes shown since its last call, and Flush()
 * comes before checks that depend on windows having opened or closed.
 */
#include "app_fixture.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/dialog.h"
#include "core/lang/texts/message.h"
#include "core/platform/code_page.h"
#include "core/platform/path_compare.h"
#include "core/save/document_open.h"
#include "support/model_samples.h"
#include "ui/common/menu_item.h"
#include "ui/shell/application.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

#include <new>
#include <stdexcept>

using namespace kwy;
using namespace kwy::test;

namespace {

// Qt's names of the keys in German, whatever translations the machine has.
class GermanKeyNames : public QTranslator {
public:
  // A translator with no loaded data counts as empty by default, and Qt does not announce an empty
  // one with a language change event.
  bool isEmpty() const override { return false; }
  QString translate(const char *context, const char *source, const char *, int) const override {
    // A null string means "no translation here", so Qt goes on to the next translator or the
    // source text for other contexts.
    if (QByteArrayView(context) != "QShortcut")
      return {};
    const QHash<QByteArrayView, QString> names{{"Ctrl", "Strg"}, {"Del", "Entf"}};
    // A key that is not in the table gives a null string too, which leaves names such as F3 as
    // they are.
    return names.value(source);
  }
};

class MainFormTest : public AppTest {
protected:
  // Opens the settings file by its path, apart from the main window, so a test sees what really
  // was stored. QSettings cannot be copied; returning the temporary builds it directly in the
  // caller.
  QSettings Stored() {
    return QSettings(dir_.filePath("settings/MQT/KWY 3.1.ini"), QSettings::IniFormat);
  }
  // Newest first, with unused places as empty strings. Tests therefore compare the front with
  // mid(), or all seven places at once.
  QStringList History() {
    QStringList entries;
    for (const QString &entry : Form().History().Entries())
      entries << entry;
    return entries;
  }
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction *action : Form().menuBar()->actions())
      titles << action->text();
    return titles;
  }
  QAction *FileItem(const char *name) { return Form().findChild<QAction *>(name); }
  // Sends the signal a menu gives before it opens, so the state of its items can be checked
  // without a popup on the screen. It has to be sent again after the history or the documents
  // change.
  void OpenFileMenu() { emit Form().findChild<QMenu *>("mFile")->aboutToShow(); }
};

} // namespace

TEST_F(MainFormTest, FirstStartWritesTheFirstValuesAndShowsNoHistory) {
  Form();
  // Read after the window was made: its start alone must have written the values, with no exit
  // needed.
  QSettings stored = Stored();
  // The dialogs start in the user's documents folder (the home folder
  // without one), not in the program's folder.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(stored.value("P1").toString(),
            QDir::toNativeSeparators(QFileInfo(documents).isDir() ? documents : QDir::homePath()));
  EXPECT_EQ(Form().DocumentFolder(), stored.value("P1").toString());
  EXPECT_EQ(stored.value("P2").toString(), stored.value("P1").toString());
  EXPECT_EQ(stored.value("LangFile").toString(), "kwy31b0.lng");
  EXPECT_EQ(stored.value("H0").toString(), "");
  // Keys without a value yet must be absent, not stored as empty ones.
  EXPECT_FALSE(stored.contains("WindowPos"));
  EXPECT_FALSE(stored.contains("SingleSel"));

  OpenFileMenu();
  // The history has seven items, and the last one is named H61, not H6.
  for (const char *name : {"H0", "H1", "H2", "H3", "H4", "H5", "H61"})
    EXPECT_FALSE(FileItem(name)->isVisible()) << name;
  EXPECT_FALSE(FileItem("iSave")->isEnabled());
  EXPECT_FALSE(FileItem("iSaveAs")->isEnabled());
  EXPECT_EQ(Form().findChild<QLabel *>("StatusPanel")->text(), Text(102) + " 0");
}

TEST_F(MainFormTest, FirstStartSpeaksTheLanguageOfTheLocale) {
  // The program's locale as the system's would set it.
  const QLocale before;
  // The default locale belongs to the whole process, so it is put back as soon as the window has
  // read it; otherwise later tests would start in German.
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  Form();
  QLocale::setDefault(before);
  EXPECT_EQ(Form().Lang().LangFileName(), "kwy31b0_de.lng");
  EXPECT_EQ(MenuTitles().first(), "&Datei");
  DestroyForm();
  EXPECT_EQ(Stored().value("LangFile").toString(), "kwy31b0_de.lng");

  // Later starts keep the file the settings name, whatever the locale.
  Form().Lang().SetLangFileName(QStringLiteral("kwy31b0.lng"));
  // Ending the window stores the file name just set, which the next start has to prefer to the
  // German locale.
  DestroyForm();
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  Form();
  QLocale::setDefault(before);
  EXPECT_EQ(MenuTitles().first(), "&File");
}

TEST_F(MainFormTest, OpenAndSaveAsStartInTheLastFolderUsed) {
  // The folder must exist while the file in it does not: the test needs an open that fails in a
  // usable folder.
  QDir(dir_.path()).mkdir("other");
  const QString inOther = Path("other/missing.kwy");
  prompter_.AnswerText(inOther);
  Form().FileOpenExecute();
  Flush();
  // Takes away the box about the missing file, which is not what is tested here.
  Messages();
  // The file does not load, but the folder was the one last used.
  EXPECT_EQ(Form().DocumentFolder(), QDir::toNativeSeparators(dir_.filePath("other")));
  // The Save As dialog has to start in the same folder, although only Open was used.
  EXPECT_EQ(Form().DocumentFileDialog(texts::dialog::SaveTitle).folder, Form().DocumentFolder());
}

TEST_F(MainFormTest, CommandLineDocumentOpensWhenTheWindowIsFirstShown) {
  const QString path = MakeDocument("start.kwy", {{"Steam", {"Loco"}}});
  // Made by hand, because the start-up documents have to be set before the window is first shown.
  form_ = std::make_unique<TMainForm>(prompter_);
  form_->SetStartupDocuments({path});
  // Setting the names opens nothing yet; show() does.
  EXPECT_TRUE(form_->FileForms().isEmpty());
  form_->show();
  Flush();
  ASSERT_EQ(form_->FileForms().size(), 1);
  TFileForm *file = form_->FileForms()[0];
  EXPECT_EQ(file->FileName(), path);
  EXPECT_EQ(file->windowTitle(), "start.kwy");
  EXPECT_EQ(file->FleetBox->count(), 1);
  EXPECT_EQ(History()[0], path);
  EXPECT_EQ(Form().findChild<QLabel *>("StatusPanel")->text(), Text(102) + " 1");
}

TEST_F(MainFormTest, EveryCommandLineDocumentOpensAndRefusedNamesAreTold) {
  const QString a = MakeDocument("a.kwy", {{"A", {}}});
  const QString b = MakeDocument("b.kwy", {{"B", {}}});
  form_ = std::make_unique<TMainForm>(prompter_);
  // Three names but two files: a comes twice. The second list holds a name already refused, which
  // is only reported.
  form_->SetStartupDocuments({a, b, a}, {"lat\\xe9n.kwy"});
  form_->show();
  Flush();
  ASSERT_EQ(form_->FileForms().size(), 2);
  EXPECT_EQ(form_->FileForms()[0]->FileName(), a);
  EXPECT_EQ(form_->FileForms()[1]->FileName(), b);
  // The first document named again comes to the front, as Open does it.
  EXPECT_EQ(form_->ActiveFileForm(), form_->FileForms()[0]);
  // Opening a and then b gives b, a. Naming a again activates its window but does not move it up.
  EXPECT_EQ(History().mid(0, 2), QStringList({b, a}));
  EXPECT_EQ(Messages(),
            QStringList{Text(texts::message::ErrorCaption) + "|" +
                        FormatLangText(Text(texts::message::UnusableName), "lat\\xe9n.kwy")});
}

TEST_F(MainFormTest, HandedDocumentsOpenAsOpenOpensThem) {
  const QString a = MakeDocument("a.kwy", {{"A", {}}});
  const QString b = MakeDocument("b.kwy", {{"B", {}}});
  TFileForm *first = Open(a);
  // The order matters: b opens a new window, a then takes the front back, and the missing file,
  // coming last, must not change which window is active.
  Form().TakeHandedDocuments({{b, a, Path("missing.kwy")}, {"lat\\xe9n.kwy"}});
  Flush();
  ASSERT_EQ(Form().FileForms().size(), 2);
  EXPECT_EQ(Form().FileForms()[1]->FileName(), b);
  // The open one came to the front; the missing one is reported, the
  // refused name told.
  EXPECT_EQ(Form().ActiveFileForm(), first);
  const QStringList shown = Messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(Path("missing.kwy"))) << shown[0].toStdString();
  EXPECT_EQ(shown[1], Text(texts::message::ErrorCaption) + "|" +
                          FormatLangText(Text(texts::message::UnusableName), "lat\\xe9n.kwy"));
  // Bringing an open document to the front leaves the history as it is.
  EXPECT_EQ(History().mid(0, 2), QStringList({b, a}));
}

TEST_F(MainFormTest, OpeningAnOpenPathBringsItsWindowToTheFront) {
  const QString a = MakeDocument("a.kwy", {});
  const QString b = MakeDocument("b.kwy", {});
  TFileForm *first = Open(a);
  Open(b);
  EXPECT_EQ(History().mid(0, 2), QStringList({b, a}));
  // The second window is in front at this point, so the next Open() has something to change.
  EXPECT_NE(Form().ActiveFileForm(), first);

  QFile::remove(a); // not read again
  EXPECT_EQ(Open(a), first);
  EXPECT_EQ(Form().FileForms().size(), 2);
  EXPECT_EQ(Form().ActiveFileForm(), first);
  // The order of the history stays b, a, although a was the last one asked for.
  EXPECT_EQ(History().mid(0, 2), QStringList({b, a}));
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(MainFormTest, HistoryKeepsTheNewestSpellingAndWindowsFollowTheFileSystemsCase) {
  const QString lower = MakeDocument("case.kwy", {});
  const QString upper = MakeDocument("CASE.kwy", {});
  const QString other = MakeDocument("other.kwy", {});
  Open(lower);
  Open(other);
  Open(upper);
  // Names that differ only in letter case are two files where the file
  // system tells case apart, and one file, in one window, where it does not.
  if (FileNameCase() == Qt::CaseSensitive) {
    EXPECT_EQ(Form().FileForms().size(), 3);
    EXPECT_EQ(History().mid(0, 3), QStringList({upper, other, ""}));
  } else {
    // Here the third Open() finds the window of case.kwy and activates it. The history gets no new
    // entry and keeps the spelling the document was opened under.
    EXPECT_EQ(Form().FileForms().size(), 2);
    EXPECT_EQ(History().mid(0, 3), QStringList({other, lower, ""}));
  }

  // An eighth distinct document pushes the oldest out.
  QStringList paths;
  // Prepending puts n7 first and n1 last, the order of a history whose newest entry is n7.
  for (int i = 1; i <= 7; ++i)
    paths.prepend(MakeDocument(QString("n%1.kwy").arg(i), {}));
  // Adding from the end makes n1 the oldest. The seven new names fill all seven places, so no
  // entry from the first half of the test is left.
  for (int i = 6; i >= 0; --i)
    Form().AddToHistory(paths[i]);
  EXPECT_EQ(History(), paths);
  OpenFileMenu();
  EXPECT_TRUE(FileItem("H61")->isVisible());
  // The digits of the items count from 1 while their names count from 0, so H0 carries "&1".
  EXPECT_EQ(FileItem("H0")->text(), "&1 " + paths[0]);
  EXPECT_TRUE(FileItem("iSave")->isEnabled());
}

TEST_F(MainFormTest, HistoryItemsOpenTheirFileOrForgetAMissingOne) {
  const QString kept = MakeDocument("kept.kwy", {});
  const QString gone = Path("gone.kwy");
  Form().AddToHistory(kept);
  // Added last, so the missing file is H0 and the existing one H1.
  Form().AddToHistory(gone);
  OpenFileMenu();
  FileItem("H1")->trigger();
  Flush();
  ASSERT_EQ(Form().FileForms().size(), 1);
  EXPECT_EQ(Form().FileForms()[0]->FileName(), kept);
  // Opening from the history moves the entry to the front: kept goes from H1 to H0 and gone takes
  // its place at H1.
  EXPECT_EQ(History().mid(0, 2), QStringList({kept, gone}));

  // The items have to be brought up to date first; H1 now stands for the missing file.
  OpenFileMenu();
  FileItem("H1")->trigger();
  EXPECT_EQ(Messages(), QStringList({Text(544) + "|" + FormatLangText(Text(555), gone) + "\n" +
                                     Text(texts::message::NoSuchFile)}));
  // The missing file's entry is removed and its place is empty again, which hides the item at the
  // next opening of the menu.
  EXPECT_EQ(History().mid(0, 2), QStringList({kept, ""}));
  OpenFileMenu();
  EXPECT_FALSE(FileItem("H1")->isVisible());
}

TEST_F(MainFormTest, DroppedDocumentsOpenWhateverTheCaseOfTheirExtension) {
  const QString capitals = MakeDocument("LOUD.KWY", {});
  const QString plain = MakeDocument("plain.kwy", {});
  // A folder whose name ends like a document's: the extension alone must not be enough to open it.
  QDir(dir_.path()).mkdir("folder.kwy");
  QFile text(Path("notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.close();

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(capitals), QUrl::fromLocalFile(Path("notes.txt")),
                QUrl::fromLocalFile(Path("folder.kwy")), QUrl::fromLocalFile(plain)});
  // The enter event comes before the drop, as in a real drag. Both events only point to the data,
  // so it has to outlive them.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&Form(), &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&Form(), &drop);
  Flush();

  // Two of the four dropped names open, in the order of the drop; the text file and the folder are
  // passed over without a box.
  ASSERT_EQ(Form().FileForms().size(), 2);
  EXPECT_EQ(Form().FileForms()[0]->FileName(), capitals);
  EXPECT_EQ(Form().FileForms()[1]->FileName(), plain);
  EXPECT_TRUE(Messages().isEmpty());

  // A name of bytes that are not UTF-8 would read as the name of another
  // file (here one that exists): it is refused, and named as it is.
  MakeDocument("lat\uFFFDn.kwy", {});
  // Such a name cannot be held in a QString path, so the URL is built in its encoded form: that of
  // the file x loses its last letter and gets a name with the raw byte E9 as %E9.
  const QUrl latin1(QUrl::fromLocalFile(Path("x")).toString(QUrl::FullyEncoded).chopped(1) +
                    "lat%E9n.kwy");
  ASSERT_TRUE(latin1.isLocalFile());
  Form().DropFiles({latin1});
  Flush();
  EXPECT_EQ(Form().FileForms().size(), 2);
  // The box shows the byte as \xe9 in the full path, so the user can tell the file from the one
  // with the replacement character.
  EXPECT_EQ(Messages(),
            QStringList{Text(texts::message::ErrorCaption) + "|" +
                        FormatLangText(Text(texts::message::UnusableName),
                                       QFileInfo(Path("x")).path() + "/lat\\xe9n.kwy")});
}

TEST_F(MainFormTest, NewDocumentsAreNumberedAndStartModified) {
  Form().FileNewExecute();
  Form().FileNewExecute();
  ASSERT_EQ(Form().FileForms().size(), 2);
  const QString stem = Text(501);
  TFileForm *first = Form().FileForms()[0];
  EXPECT_EQ(first->windowTitle(), stem + "01.kwy *");
  EXPECT_EQ(Form().FileForms()[1]->windowTitle(), stem + "02.kwy *");
  EXPECT_TRUE(first->Modified());
  EXPECT_FALSE(first->Document().Named);
  // The language text has CRLF line ends while the memo gives back line feeds, so the expected
  // text is converted before comparing.
  EXPECT_EQ(first->InfoMemo->toPlainText(),
            FormatLangText(Text(505), TMainForm::Title()).replace("\r\n", "\n"));

  // The counter is not reset when documents close.
  first->CloseWithoutQuestion();
  Flush();
  Form().FileNewExecute();
  // One document is open and one was closed, yet the next number is 3: a number is not given out
  // twice.
  EXPECT_EQ(Form().FileForms().back()->windowTitle(), stem + "03.kwy *");
}

TEST_F(MainFormTest, SavingAnUntitledDocumentAsksForAName) {
  Form().FileNewExecute();
  TFileForm *file = Form().FileForms()[0];
  // Gives the document content, so the file written later can be read back and its fleets counted.
  file->InsertFleet(-1, "Fleet");

  prompter_.AnswerCancel();
  Form().FileSaveExecute();
  ASSERT_EQ(prompter_.Records().size(), 1u);
  EXPECT_EQ(prompter_.Records()[0].kind, ScriptedPrompter::Kind::SaveFile);
  EXPECT_EQ(prompter_.Records()[0].caption, Text(703));
  // A cancelled Save As must leave the document unnamed and modified, or the user could lose it
  // without a question at closing.
  EXPECT_FALSE(file->Document().Named);
  EXPECT_TRUE(file->Modified());
  prompter_.ClearRecords();

  const QString path = Path("saved/named.kwy");
  // The folder is made beforehand, because saving into a folder that is not there fails.
  QDir(dir_.path()).mkdir("saved");
  prompter_.AnswerText(path);
  Form().FileSaveExecute();
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(file->FileName(), path);
  EXPECT_EQ(file->windowTitle(), "named.kwy");
  EXPECT_TRUE(file->Document().Named);
  EXPECT_EQ(History()[0], path);
  EXPECT_EQ(Form().DocumentFolder(), Path("saved"));

  // Named now: Save writes without asking.
  file->InsertFleet(-1, "Second");
  file->SetModified(true);
  Form().FileSaveExecute();
  // The one scripted name was used by the first Save; the second asked for nothing.
  EXPECT_TRUE(prompter_.ScriptUsedUp());
  EXPECT_EQ(Messages(), QStringList());
  EXPECT_FALSE(file->Modified());
  // Loads the file from disk into a document of its own, so the count comes from what was written
  // and not from the open window.
  TDocument reread;
  reread.FileName = path;
  ASSERT_TRUE(LoadDocument(reread).ok);
  EXPECT_EQ(reread.Fleets.size(), 2u);
}

TEST_F(MainFormTest, SaveAsWritesTheDocumentAndItsZoomFilesUnderTheNewName) {
  const QString old = MakeDocument("old.kwy", {{"F", {"V"}}});
  TFileForm *file = Open(old);
  ASSERT_TRUE(file);
  TVehicle &vehicle = *file->Document().Fleets[0]->Vehicles[0];
  vehicle.CreateLayer(LayerZoom2);
  // The layer is marked as changed so that saving writes its zoom file beside the document.
  vehicle.ZoomModified[LayerZoom2] = true;
  file->SetModified(true);
  Form().FileSaveExecute();
  const QStringList oldFiles = QDir(dir_.path()).entryList({"old*"}, QDir::Files);
  // At least two files have to exist, the document and a zoom file; with only one, the comparison
  // of counts below would prove nothing.
  EXPECT_GE(oldFiles.size(), 2) << oldFiles.join(", ").toStdString();

  const QString renamed = Path("new.kwy");
  prompter_.AnswerText(renamed);
  Form().FileSaveAsExecute();
  EXPECT_EQ(file->FileName(), renamed);
  EXPECT_EQ(History()[0], renamed);
  const QStringList newFiles = QDir(dir_.path()).entryList({"new*"}, QDir::Files);
  EXPECT_EQ(newFiles.size(), oldFiles.size()) << newFiles.join(", ").toStdString();
  // The files under the old name stay: Save As copies the set and does not move it.
  EXPECT_EQ(QDir(dir_.path()).entryList({"old*"}, QDir::Files), oldFiles);
}

TEST_F(MainFormTest, SaveAsOntoADocumentOpenElsewhereClosesThatWindowFirstOrStops) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath("docs") && QDir(dir_.path()).mkpath("docs2"));
  // Both documents have the same file name and fleets and differ in the folder only, so the
  // question has to name the folder for the user to tell them apart.
  const QString target =
      MakeDocument("docs/example.kwy", {{"Passenger train", {"Loco"}}, {"Freight", {}}});
  const QString source =
      MakeDocument("docs2/example.kwy", {{"Passenger train", {"Loco"}}, {"Freight", {}}});
  TFileForm *first = Open(target);
  TFileForm *second = Open(source);
  ASSERT_TRUE(first && second);
  // The second document now has only "Freight", which shows at the end whose content the target
  // file holds.
  second->DeleteFleet(0);
  const QByteArray kept = ReadWholeFile(target);
  const QString question = Text(texts::message::QuestionCaption) + "|" +
                           FormatLangText(Text(texts::message::OpenElsewhere),
                                          QDir::toNativeSeparators("docs/example.kwy"));
  // Empties the list, so the next check sees only the boxes of the first attempt.
  Messages();

  // No: nothing is written, both windows stay as they were.
  prompter_.AnswerText(target);
  prompter_.Answer(PromptAnswer::No);
  EXPECT_FALSE(second->SaveAs());
  EXPECT_EQ(Messages(), QStringList{question});
  // Comparing the raw bytes also catches a file that was rewritten with other content before the
  // question was answered.
  EXPECT_EQ(ReadWholeFile(target), kept);
  EXPECT_EQ(Form().FileForms(), QList<TFileForm *>({first, second}));
  EXPECT_EQ(second->FileName(), source);

  // The same file by another spelling (a link to it) asks too; Yes, and
  // the other window's own question answered Cancel, stops as well.
  // On Windows, another spelling is the name in other letter case (links
  // made there are shortcut files, files of their own).
#ifdef Q_OS_WIN
  const QString link = QDir(dir_.path()).filePath("DOCS/EXAMPLE.KWY");
#else
  const QString link = Path("link.kwy");
  ASSERT_TRUE(QFile::link(target, link));
#endif
  // Made modified, so that closing this window brings up a question of its own after the one about
  // the open target.
  first->SetModified(true);
  prompter_.AnswerText(link);
  prompter_.Answer(PromptAnswer::Yes);
  // Answers are used in the order of the questions: Yes closes the other window, whose own
  // question then gets Cancel and stops the whole Save As.
  prompter_.Answer(PromptAnswer::Cancel);
  EXPECT_FALSE(second->SaveAs());
  // Two boxes: the one about the document open elsewhere and the other window's save question. The
  // file dialog is not among them.
  EXPECT_EQ(Messages().size(), 2);
  EXPECT_EQ(ReadWholeFile(target), kept);
  EXPECT_EQ(Form().FileForms().size(), 2);

  // Yes, and No to saving the other: it closes, and one window holds the
  // file, which holds this document.
  prompter_.AnswerText(target);
  prompter_.Answer(PromptAnswer::Yes);
  prompter_.Answer(PromptAnswer::No);
  EXPECT_TRUE(second->SaveAs());
  Flush();
  // The other window is gone and its unsaved state with it, as the No allowed; no two windows may
  // hold the same file.
  EXPECT_EQ(Form().FileForms(), QList<TFileForm *>{second});
  EXPECT_EQ(second->FileName(), target);
  TDocument reread;
  reread.FileName = target;
  ASSERT_TRUE(LoadDocument(reread).ok);
  // The target had two fleets; one fleet named "Freight" shows that the second document replaced
  // it.
  ASSERT_EQ(reread.Fleets.size(), 1u);
  EXPECT_EQ(reread.Fleets[0]->Name, "Freight");
}

TEST_F(MainFormTest, FailedSaveAsKeepsTheDocumentsNameTitleAndHistory) {
  const QString old = MakeDocument("old.kwy", {{"F", {"V"}}});
  TFileForm *file = Open(old);
  ASSERT_TRUE(file);
  // The fleet window's title repeats the document's name, so it would show a new name that was set
  // too early.
  TFleetForm *fleet = OpenFleet(*file, 0);
  ASSERT_TRUE(fleet);
  file->SetModified(true);
  // Taken after the open, so any entry added by the failed save shows as a difference.
  const QStringList history = History();

  // No folder of that name: the document file cannot be written there.
  const QString target = Path("nowhere/new.kwy");
  prompter_.AnswerText(target);
  Form().FileSaveAsExecute();
  // The new name may only be taken over once the file is written; otherwise the next Save would go
  // to a place that does not exist.
  EXPECT_EQ(file->FileName(), old);
  EXPECT_EQ(file->windowTitle(), "old.kwy *");
  EXPECT_EQ(fleet->windowTitle(), "[old.kwy] - F");
  EXPECT_EQ(History(), history);
  // The box names the file chosen, and why: its folder is not there.
  EXPECT_EQ(Messages(), QStringList({Text(544) + "|" + FormatLangText(Text(555), target) + "\n" +
                                     Text(texts::message::NoSuchFile)}));

  // The document is saved under its old name as before.
  Form().FileSaveExecute();
  // The failed attempt left the document modified, and this Save clears the mark without a dialog
  // or a box.
  EXPECT_FALSE(file->Modified());
  EXPECT_TRUE(Messages().isEmpty());

  // An untitled document stays untitled.
  Form().FileNewExecute();
  TFileForm *untitled = Form().ActiveFileForm();
  // Compared as a whole, so both the number and the star have to stay.
  const QString title = untitled->windowTitle();
  prompter_.AnswerText(target);
  Form().FileSaveAsExecute();
  EXPECT_FALSE(untitled->Document().Named);
  EXPECT_EQ(untitled->windowTitle(), title);
  EXPECT_EQ(History(), history);
}

TEST_F(MainFormTest, AnotherNameOfAnOpenFileActivatesItsWindow) {
  const QString a = MakeDocument("a.kwy", {{"F", {}}});
  TFileForm *first = Open(a);
  Open(MakeDocument("b.kwy", {}));
  ASSERT_NE(Form().ActiveFileForm(), first);
  QStringList others = {Path("sub/../a.kwy")};
  // The folder has to exist, because outside Windows the system resolves sub/.. only through a
  // real folder.
  ASSERT_TRUE(QDir(dir_.path()).mkpath("sub"));
#ifndef Q_OS_WIN
  ASSERT_TRUE(QFile::link(a, Path("link.kwy")));
  // A link to the folder itself: the file name is then the same and only the path before it
  // differs.
  ASSERT_TRUE(QFile::link(dir_.path(), Path("folder")));
  others << Path("link.kwy") << Path("folder/a.kwy");
#endif
  for (const QString &other : others) {
    // Puts the other document in front before each round; otherwise the first window would already
    // be active and the check could not fail.
    Open(Path("b.kwy"));
    Form().OpenDocument(other);
    Flush();
    EXPECT_EQ(Form().FileForms().size(), 2) << qPrintable(other);
    EXPECT_EQ(Form().ActiveFileForm(), first) << qPrintable(other);
  }
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(MainFormTest, SaveActsOnTheDocumentOfTheActiveFleetWindow) {
  TFileForm *a = Open(MakeDocument("a.kwy", {{"Fa", {}}}));
  TFileForm *b = Open(MakeDocument("b.kwy", {{"Fb", {}}}));
  TFleetForm *fleet = OpenFleet(*a, 0);
  ASSERT_TRUE(fleet);
  // The active window is the fleet window, while the active document is the one that owns it. Save
  // has to go by the owner.
  EXPECT_EQ(Form().ActiveChild(), fleet);
  EXPECT_EQ(Form().ActiveFileForm(), a);
  a->SetModified(true);
  b->SetModified(true);
  Form().FileSaveExecute();
  EXPECT_FALSE(a->Modified());
  // The document opened last stays modified: Save looks at the active window and not at the order
  // of opening.
  EXPECT_TRUE(b->Modified());
}

TEST_F(MainFormTest, TheActiveChildsEditMenuSitsBetweenFileAndOptions) {
  Form();
  const QStringList bare = MenuTitles();
  // The titles without any child window; the later checks build on this list.
  EXPECT_EQ(bare.size(), 4);

  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {}}}));
  QStringList expected = bare;
  // Index 1 is the place after the File menu, so the four titles become five.
  expected.insert(1, Text(6));
  EXPECT_EQ(MenuTitles(), expected);
  // Compares the action itself, because the Edit menus of file and fleet windows have the same
  // title and the titles alone cannot tell them apart.
  EXPECT_EQ(Form().menuBar()->actions()[1], file->EditMenu()->menuAction());

  TFleetForm *fleet = OpenFleet(*file, 0);
  EXPECT_EQ(Form().menuBar()->actions()[1], fleet->EditMenu()->menuAction());
  EXPECT_EQ(MenuTitles(), expected);

  // Reactivating the same window does not merge it twice.
  Form().MdiArea()->setActiveSubWindow(fleet->SubWindow());
  // The signals are sent by hand to repeat an activation that changes nothing, and then to report
  // no active window.
  emit Form().MdiArea()->subWindowActivated(fleet->SubWindow());
  emit Form().MdiArea()->subWindowActivated(nullptr);
  EXPECT_EQ(MenuTitles(), expected);

  // When another program or a dialog takes the focus, the work space
  // deactivates its windows and reports none active; the menu stays, and
  // follows the next window activated.
  Form().MdiArea()->setActiveSubWindow(nullptr);
  // Makes sure the work space really has no current window, or the next two checks would test
  // nothing new.
  ASSERT_EQ(Form().MdiArea()->currentSubWindow(), nullptr);
  EXPECT_EQ(MenuTitles(), expected);
  EXPECT_EQ(Form().menuBar()->actions()[1], fleet->EditMenu()->menuAction());
  Form().MdiArea()->setActiveSubWindow(file->SubWindow());
  EXPECT_EQ(Form().menuBar()->actions()[1], file->EditMenu()->menuAction());
  EXPECT_EQ(MenuTitles(), expected);

  file->CloseWithoutQuestion();
  Flush();
  // Closing the document takes its fleet window along. With no child left, the Edit menu has to go
  // too, or the menu bar would keep a menu of a destroyed window.
  EXPECT_EQ(MenuTitles(), bare);
}

TEST_F(MainFormTest, ExitAsksEveryModifiedDocumentAndCancelKeepsEverything) {
  const QString path = MakeDocument("a.kwy", {{"F", {}}});
  TFileForm *file = Open(path);
  file->SetModified(true);
  Form().FileNewExecute();
  // Kept for comparison: an exit that is called off must not store the new history.
  const QString storedBefore = Stored().value("H0").toString();

  // One Cancel is enough: the first question ends the exit, so the untitled document is never
  // asked about.
  prompter_.Answer(PromptAnswer::Cancel);
  EXPECT_FALSE(Form().close());
  Flush();
  EXPECT_EQ(Form().FileForms().size(), 2);
  EXPECT_EQ(Messages(), QStringList({Text(542) + "|" + FormatLangText(Text(545), "a.kwy")}));
  EXPECT_EQ(Stored().value("H0").toString(), storedBefore);

  // No for the first, Cancel in Save As for the untitled one: still nothing closes.
  prompter_.Answer(PromptAnswer::No);
  prompter_.Answer(PromptAnswer::Yes);
  prompter_.AnswerCancel();
  EXPECT_FALSE(Form().close());
  // The first document is still open although it was answered No. Windows close only after every
  // question has been answered.
  EXPECT_EQ(Form().FileForms().size(), 2);

  // Two modified documents need two answers before the window may close.
  prompter_.Answer(PromptAnswer::No);
  prompter_.Answer(PromptAnswer::No);
  EXPECT_TRUE(Form().close());
  Flush();
  EXPECT_TRUE(Form().FileForms().isEmpty());
  DestroyForm();
  // The newest entry is the document with a file; the untitled one was never saved and left none.
  EXPECT_EQ(Stored().value("H0").toString(), path);
  EXPECT_TRUE(Stored().contains("WindowPos"));
}

TEST_F(MainFormTest, PlacementIsRestoredAndAMaximizedWindowComesBackMaximized) {
  Form().setGeometry(40, 50, 600, 400);
  DestroyForm();
  EXPECT_EQ(Stored().value("WindowPos").toByteArray().size(), 17);
  // This Form() is a new window, so its size and place come from the settings.
  EXPECT_EQ(Form().geometry(), QRect(40, 50, 600, 400));

  Form().showMaximized();
  DestroyForm();
  // Made without show(), so the maximized state has to be set by the constructor already.
  form_ = std::make_unique<TMainForm>(prompter_);
  EXPECT_TRUE(form_->windowState() & Qt::WindowMaximized);
  // The stored place is that of the normal window, not of the maximized one, so restoring it later
  // gives the old size.
  EXPECT_EQ(form_->normalGeometry(), QRect(40, 50, 600, 400));

  // A placement larger than the screen it lands on comes back on it whole,
  // with its frame.
  DestroyForm();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Starts inside the screen but is 100 wider and 300 higher than its free area, so it reaches
  // past the right and bottom edges.
  Form().setGeometry(screen.left() + 10, screen.top() + 10, screen.width() + 100,
                     screen.height() + 300);
  DestroyForm();
  Form();
  Flush();
  EXPECT_TRUE(screen.contains(Form().frameGeometry()))
      << Form().frameGeometry().width() << "x" << Form().frameGeometry().height();
  // Guards against shrinking too much: on a screen 1000 wide the window has to stay wider than
  // 900.
  EXPECT_GT(Form().width(), screen.width() * 9 / 10);
}

TEST_F(MainFormTest, ALanguageChangeRefreshesTheOpenWindowsAtOnce) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {"V"}}}));
  TFleetForm *fleet = OpenFleet(*file, 0);
  // Taken in the first language, to show below that an item of a window already open changed.
  const QString before = file->pNew->text();
  const QString fileMenu = Form().findChild<QMenu *>("mFile")->title();

  const QString german = QDir(Form().Lang().Folder()).filePath("kwy31b0_de.lng");
  ASSERT_TRUE(QFile::exists(german));
  GermanKeyNames keyNames;
  // Installed before the language changes, so the German key names are there when the captions are
  // built again.
  QCoreApplication::installTranslator(&keyNames);
  // The translator is a local object that Qt only points to. The guard is declared after it and so
  // runs before it is destroyed, also when a failed ASSERT leaves the test early.
  const auto removeKeyNames = qScopeGuard([&] { QCoreApplication::removeTranslator(&keyNames); });
  prompter_.AnswerText(german);
  Form().iLanguageClick();
  // The names of the keys beside the items follow too, in the windows that
  // were open as in the File menu.
  const QString undoKey = QStringLiteral("Strg+Z");
  // An item's text is caption, tab, keys, and section('\t', 1) takes the part after the tab. F3
  // has no German name and stays.
  EXPECT_EQ(Form().findChild<QAction *>("iOpen")->text().section('\t', 1), "F3, Strg+O");
  for (QMenu *menu :
       {file->EditMenu(), fleet->EditMenu(), file->FilePopupMenu, fleet->FleetPopupMenu}) {
    // Goes through all items of the four menus, so an item left out of the refresh shows by its
    // English key name.
    for (const QAction *item : menu->actions())
      EXPECT_FALSE(item->text().contains("Ctrl") || item->text().endsWith("Del"))
          << item->text().toStdString();
    EXPECT_EQ(menu->findChild<QAction *>("pDelete")->text().section('\t', 1), "Entf");
  }
  EXPECT_EQ(file->iUndo->text().section('\t', 1), undoKey);
  EXPECT_EQ(fleet->iUndo->text().section('\t', 1), undoKey);
  EXPECT_EQ(Form().Lang().LangFileName(), "kwy31b0_de.lng");
  EXPECT_NE(file->pNew->text(), before);
  EXPECT_EQ(ItemCaption(file->pNew), Text(51));
  // The search is limited to the menu's own children, so an item of the same name deeper down
  // cannot be found instead.
  EXPECT_EQ(ItemCaption(file->EditMenu()->findChild<QAction *>("pNew", Qt::FindDirectChildrenOnly)),
            Text(51));
  EXPECT_EQ(ItemCaption(file->iUndo), Text(180));
  EXPECT_EQ(ItemCaption(fleet->pNew), Text(61));
  EXPECT_EQ(
      ItemCaption(fleet->EditMenu()->findChild<QAction *>("pNew", Qt::FindDirectChildrenOnly)),
      Text(61));
  EXPECT_EQ(ItemCaption(fleet->iRedo), Text(186));
  EXPECT_NE(Form().findChild<QMenu *>("mFile")->title(), fileMenu);
  // The status line is put together from a text and the number of open documents, so both parts
  // have to survive the change.
  EXPECT_EQ(Form().findChild<QLabel *>("StatusPanel")->text(), Text(102) + " 1");
  DestroyForm();
  EXPECT_EQ(Stored().value("LangFile").toString(), "kwy31b0_de.lng");
}

TEST_F(MainFormTest, AboutShowsTheTitleAndTheAuthor) {
  Form().iAboutClick();
  ASSERT_EQ(prompter_.Records().size(), 1u);
  EXPECT_EQ(prompter_.Records()[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompter_.Records()[0].caption, Text(740));
  // The title stands first, followed by an empty line.
  EXPECT_TRUE(prompter_.Records()[0].text.startsWith(TMainForm::Title() + "\n\n"));
  EXPECT_TRUE(prompter_.Records()[0].text.contains("04.2011"));
}

// Needs no main window, so it works without the fixture and gives the report function a prompter
// of its own.
TEST(EscapedError, ShownInAnErrorBoxCaptionedWithTheTitle) {
  struct Case {
    // An exception_ptr can hold a thrown value of any type, also one that is not a std::exception.
    std::exception_ptr error;
    QString text;
  };
  // Three kinds: an ordinary exception is shown with its own message, running out of memory with a
  // fixed sentence, and a thrown int, which has no message, with an empty text.
  const Case cases[] = {
      {std::make_exception_ptr(std::runtime_error("Number expected")), "Number expected"},
      {std::make_exception_ptr(std::bad_alloc()), "Out of memory."},
      {std::make_exception_ptr(42), ""},
  };
  for (const Case &c : cases) {
    // A new prompter for each case, so that exactly one record is expected each time.
    ScriptedPrompter prompter;
    ReportEscapedError(prompter, c.error);
    ASSERT_EQ(prompter.Records().size(), 1u);
    EXPECT_EQ(prompter.Records()[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompter.Records()[0].caption, TMainForm::Title());
    EXPECT_EQ(prompter.Records()[0].text, c.text);
  }
}

TEST_F(MainFormTest, WindowMenuListsTheWindowsAndArrangesThem) {
  TFileForm *a = Open(MakeDocument("a.kwy", {}));
  TFileForm *b = Open(MakeDocument("b.kwy", {}));
  QMenu *menu = Form().findChild<QMenu *>("mWindow");
  // Sends the signal of an opening menu so that the list is made anew, then reads it. The check
  // mark is written as " [x]" to compare caption and state in one string.
  const auto listed = [&] {
    emit menu->aboutToShow();
    QStringList items;
    const QList<QAction *> actions = menu->actions();
    // The window items start at index 5, after the fixed entries of the menu.
    for (qsizetype i = 5; i < actions.size(); ++i)
      items << actions[i]->text() + (actions[i]->isChecked() ? " [x]" : "");
    return items;
  };
  EXPECT_EQ(listed(), QStringList({"&1 a.kwy", "&2 b.kwy [x]"}));
  // The first window item, so the first document comes to the front and the check mark moves to
  // it.
  menu->actions()[5]->trigger();
  EXPECT_EQ(Form().ActiveFileForm(), a);
  EXPECT_EQ(listed(), QStringList({"&1 a.kwy [x]", "&2 b.kwy"}));

  Form().TileClick();
  const QRect area = Form().MdiArea()->viewport()->rect();
  // Two windows are tiled one above the other over the full width. In an area 401 high the first
  // gets 200 rows, 0 to 199, and the second starts at 200.
  EXPECT_EQ(a->SubWindow()->geometry(), QRect(0, 0, area.width(), area.height() / 2));
  EXPECT_EQ(b->SubWindow()->geometry().top(), area.height() / 2);

  Form().MinimizeAllClick();
  EXPECT_TRUE(a->SubWindow()->isMinimized());
  EXPECT_TRUE(b->SubWindow()->isMinimized());
  // Minimized windows are still open: listed, and the current one still
  // active for Save and its Edit menu.
  TFileForm *current = Form().MdiArea()->currentSubWindow() == a->SubWindow() ? a : b;
  EXPECT_EQ(listed().size(), 2);
  EXPECT_EQ(Form().ActiveFileForm(), current);
  EXPECT_EQ(Form().menuBar()->actions()[1], current->EditMenu()->menuAction());
  Form().ArrangeClick();
  const QRect first = a->SubWindow()->geometry();
  const QRect second = b->SubWindow()->geometry();
  // Arranging puts minimized windows along the lower edge of the work space, side by side without
  // covering each other.
  EXPECT_EQ(first.bottom(), area.bottom());
  EXPECT_EQ(second.bottom(), area.bottom());
  EXPECT_FALSE(first.intersects(second));

  Form().CascadeClick();
  EXPECT_NE(a->SubWindow()->pos(), b->SubWindow()->pos());
}

namespace kwy::test {
namespace {

// The pair older files are read in is the user's choice, kept between runs;
// until one is made the system's suggestion stands and nothing is stored.
TEST_F(MainFormTest, TheCodePagesOfOlderFilesAreChosenAndKept) {
  QAction *central = Form().findChild<QAction *>("iCodePage1250");
  ASSERT_NE(central, nullptr);
  // Before any choice is made this pair is the checked one, so the later check on the other item
  // shows a real change.
  EXPECT_TRUE(Form().findChild<QAction *>("iCodePage1252")->isChecked());
  EXPECT_EQ(central->text(), "Central European (1250 / 852)");
  central->trigger();
  EXPECT_EQ(CurrentCodePages(), (CodePagePair{1250, 852}));
  EXPECT_EQ(FromAnsi("\x9e"), QString::fromUtf8("ž"));
  DestroyForm();
  EXPECT_EQ(Stored().value("CodePage").toInt(), 1250);
  // The pair in use belongs to the process and outlives the window. It is set back here so that
  // the new window can get the choice only from the settings.
  UseCodePages({1252, 850});
  Form();
  EXPECT_TRUE(Form().findChild<QAction *>("iCodePage1250")->isChecked());
  EXPECT_EQ(CurrentCodePages(), (CodePagePair{1250, 852}));
  // Leaves the first pair in use for the tests that run after this one.
  UseCodePages({1252, 850});
}

} // namespace
} // namespace kwy::test
