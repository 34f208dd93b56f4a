// The editor keeps a copy of every changed document while it has no other,
// and offers at the start what a run that ended otherwise left.
#include "recovery_fixture.h"

#include "core/files/document_file.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/recovery.h"
#include "core/save/document_open.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <QDateTime>
#include <QMenu>
#include <QPlainTextEdit>

#include <map>

using namespace kwy;
using namespace kwy::test;

namespace {

// Local time, cut to the minute. The lines expected of the dialog are built with it too, so the
// comparison does not depend on the time zone of the machine.
QString Shown(qint64 time) {
  return QDateTime::fromMSecsSinceEpoch(time).toString("yyyy-MM-dd HH:mm");
}

// Puts copies of an ended run on the disk for the main window to find. A test leaves its copies
// and queues the prompter's answers first, and only then calls Form(), because the copies are
// offered while the window starts.
class RestoreTest : public RecoveryTest {
protected:
  // A copy that an ended run left of `doc`.
  QString LeaveCopy(const QString &name, const TDocument &doc, qint64 time, DiskFacts disk) {
    // A run's folder with the copy's folder inside it, the two levels that CopyFolders() walks, so
    // copies left here are counted with those of the running editor.
    const QString folder = QDir(RecoveryRoot()).filePath("ended/" + name);
    // EXPECT and not ASSERT, which gtest allows only in functions returning void.
    EXPECT_EQ(WriteRecoveryCopy(folder, doc, {3, time, disk}).problem, FileProblem::None);
    return folder;
  }

  // A document saved in docs/, read back, its first fleet renamed.
  std::unique_ptr<TDocument> ChangedDocument(const QString &name) {
    auto doc = std::make_unique<TDocument>();
    doc->FileName = QDir::toNativeSeparators(dir_.filePath("docs/" + name));
    FillSampleDocument(*doc);
    EXPECT_TRUE(SaveDocument(*doc).ok);
    // Loaded into a second object, so that the changes below are made to a document as the loader
    // builds it, while the file in docs/ keeps the unchanged sample.
    auto read = std::make_unique<TDocument>();
    read->FileName = doc->FileName;
    EXPECT_TRUE(LoadDocument(*read).ok);
    read->Fleets[0]->Name = "changed " + name;
    read->InfoText = "text of " + name;
    // The fields above are written directly, with no window to note the change, so the flag is set
    // by hand.
    read->Modified = true;
    return read;
  }

  // The name must match exactly, native separators included, as ChangedDocument() makes it. Null
  // if no window has it.
  TFileForm *WindowOf(const QString &fileName) {
    for (TFileForm *form : Form().FileForms())
      if (form->FileName() == fileName)
        return form;
    return nullptr;
  }
};

} // namespace

TEST_F(RestoreTest, CopyOfAChangedDocumentGoesWithASaveAndWithAClosingThatDiscards) {
  SetPause(20);
  const QString path = MakeDocument("docs/set1.kwy", {{"Fleet", {"a", "b"}}});
  // Taken before the document is opened, so that a file added beside it at any later moment shows
  // as a difference.
  const auto before = FolderContents(Path("docs"));
  TFileForm *file = Open(path);
  ASSERT_TRUE(file);
  file->InfoMemo->setPlainText("edited\nby hand");
  ASSERT_TRUE(WaitForCopy());
  ASSERT_EQ(CopyFolders().size(), 1);
  const CopyRead copy = ReadRecoveryCopy(CopyFolders()[0]);
  ASSERT_TRUE(copy.document);
  // The memo's line break "\n" is "\r\n" in the document's text.
  EXPECT_EQ(copy.document->InfoText, "edited\r\nby hand");
  // Nothing of the copy is beside the document.
  EXPECT_EQ(FolderContents(Path("docs")), before);

  ASSERT_TRUE(file->Save());
  ASSERT_TRUE(WaitForJobs());
  EXPECT_TRUE(CopyFolders().isEmpty());

  file->InfoMemo->setPlainText("edited again");
  ASSERT_TRUE(WaitForCopy());
  EXPECT_EQ(CopyFolders().size(), 1);
  // Queued before the closing, which asks about the unsaved text at once.
  prompter_.Answer(PromptAnswer::No);
  file->CloseWindow();
  Flush();
  ASSERT_TRUE(WaitForJobs());
  EXPECT_TRUE(CopyFolders().isEmpty());
}

TEST_F(RestoreTest, LeftCopiesAreListedAndRestoredUnderTheirNamesModified) {
  const auto same = ChangedDocument("same.kwy");
  const auto since = ChangedDocument("since.kwy");
  TDocument untitled;
  untitled.FileName = "Untitled07.kwy";
  FillSampleDocument(untitled);
  untitled.InfoText = "never saved";
  // The facts are those of the file as it lies on the disk now, so the last column of this line
  // stays empty.
  LeaveCopy("1", *same, 4'000'000, DiskFactsOf(same->FileName));
  // Facts that do not match the real file, as if it had been saved after the copy was made.
  LeaveCopy("2", *since, 3'000'000, DiskFacts{true, 1, 1});
  LeaveCopy("3", untitled, 2'000'000, {});
  const QString damaged = LeaveCopy("4", untitled, 1'000'000, {});
  {
    QFile manifest(QDir(damaged).filePath("manifest"));
    // ReadWrite keeps the contents; WriteOnly alone would empty the file before it is cut to 40
    // bytes.
    ASSERT_TRUE(manifest.open(QIODevice::ReadWrite));
    // Cut short inside the document's name, which starts at byte 33.
    ASSERT_TRUE(manifest.resize(40));
  }
  // Taken after the cut, to show later that the restore left even the damaged files as they were.
  const auto damagedFiles = FolderContents(damaged);

  // The numbers are rows of the list, here in the order of the folders "1" to "4". Row 3, the
  // damaged copy, is not chosen.
  prompter_.AnswerRecovery(RecoveryAction::Restore, {0, 1, 2});
  Form();
  Flush();

  const QString docs = QDir::toNativeSeparators(Path("docs"));
  const QList<QStringList> offered = OfferedLines();
  ASSERT_EQ(offered.size(), 1);
  EXPECT_EQ(
      offered[0].join("\n").toStdString(),
      (QStringList{"same.kwy|" + docs + "|" + Shown(4'000'000) + "|",
                   "since.kwy|" + docs + "|" + Shown(3'000'000) + "|" +
                       Text(texts::recovery::SavedSince),
                   "Untitled07.kwy||" + Shown(2'000'000) + "|" + Text(texts::recovery::NeverSaved),
                   // What cannot be read of it is named by its folder.
                   "-|" + QDir::toNativeSeparators(damaged) + "|" + Shown(1'000'000) + "|" +
                       FormatLangText(Text(texts::recovery::DamagedCopy), 39)}
           .join("\n")
           .toStdString()));

  // The documents open under their names, modified, as the copies hold them.
  ASSERT_EQ(Form().FileForms().size(), 3);
  for (const auto *doc : {same.get(), since.get()}) {
    TFileForm *form = WindowOf(doc->FileName);
    ASSERT_TRUE(form) << doc->FileName.toStdString();
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(form->Document().Named);
    EXPECT_TRUE(form->windowTitle().endsWith(" *"));
    EXPECT_EQ(form->InfoText(), doc->InfoText);
    // Compares the whole content, not just the name and text that were changed.
    EXPECT_EQ(DocumentBytes(form->Document()), DocumentBytes(*doc));
  }
  // The one never saved opens untitled, under a name of this run.
  TFileForm *fresh = Form().FileForms()[2];
  EXPECT_FALSE(fresh->Document().Named);
  EXPECT_TRUE(fresh->Modified());
  EXPECT_EQ(fresh->InfoText(), "never saved");
  ASSERT_EQ(fresh->Document().Fleets.size(), untitled.Fleets.size());
  EXPECT_EQ(fresh->FleetBox->count(), int(untitled.Fleets.size()));

  // The restored copies are this run's now; the damaged one is left alone.
  EXPECT_EQ(CopyFolders().size(), 4);
  EXPECT_EQ(FolderContents(damaged), damagedFiles);

  // Save writes the document where it belongs, and its copy goes.
  TFileForm *first = WindowOf(same->FileName);
  ASSERT_TRUE(first->Save());
  ASSERT_TRUE(WaitForJobs());
  // Three restored copies and the damaged one made four; the save removes only its own.
  EXPECT_EQ(CopyFolders().size(), 3);
  TDocument saved;
  saved.FileName = same->FileName;
  ASSERT_TRUE(LoadDocument(saved).ok);
  EXPECT_EQ(saved.Fleets[0]->Name, "changed same.kwy");
  ExpectSameDocument(saved, *same);
}

TEST_F(RestoreTest, DiscardAsksOnceMoreAndRemovesOnlyTheChosenCopies) {
  const auto first = ChangedDocument("first.kwy");
  const auto second = ChangedDocument("second.kwy");
  const QString kept = LeaveCopy("1", *first, 2000, DiskFactsOf(first->FileName));
  const QString discarded = LeaveCopy("2", *second, 1000, DiskFactsOf(second->FileName));
  // Row 1 is the second document. The No to the further question brings the list back, so the same
  // choice is queued again, this time with Yes. The list is therefore shown twice, and the copy
  // that is kept does not bring it up a third time.
  prompter_.AnswerRecovery(RecoveryAction::Discard, {1});
  prompter_.Answer(PromptAnswer::No);
  prompter_.AnswerRecovery(RecoveryAction::Discard, {1});
  prompter_.Answer(PromptAnswer::Yes);
  Form();
  Flush();
  EXPECT_EQ(OfferedLines().size(), 2);
  EXPECT_TRUE(Form().FileForms().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(discarded));
  EXPECT_TRUE(ReadRecoveryCopy(kept).document);
}

TEST_F(RestoreTest, LaterKeepsEveryCopyForTheNextStart) {
  const auto doc = ChangedDocument("later.kwy");
  const QString folder = LeaveCopy("1", *doc, 1000, DiskFactsOf(doc->FileName));
  const auto files = FolderContents(folder);
  Form();
  Flush();
  EXPECT_EQ(OfferedLines().size(), 1);
  EXPECT_TRUE(Form().FileForms().isEmpty());
  DestroyForm();
  EXPECT_EQ(FolderContents(folder), files);

  // Without this the list of the first start would still be counted, and the size below would be
  // 2.
  prompter_.ClearRecords();
  Form();
  Flush();
  EXPECT_EQ(OfferedLines().size(), 1);
}

TEST_F(RestoreTest, RecoveryMenuChoosesThePauseAndTheSettingsKeepIt) {
  QMenu *menu = Form().findChild<QMenu *>("mRecovery");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->title(), Text(texts::recovery::Menu));
  // Collects every checked item, so comparing with a single name also proves that the others are
  // unchecked.
  const auto checked = [&] {
    QStringList names;
    for (const QAction *item : menu->actions())
      if (item->isChecked())
        names << item->objectName();
    return names;
  };
  EXPECT_EQ(checked(), QStringList{"iRecovery30"});
  EXPECT_EQ(Keeper().Timing()->pause, std::chrono::milliseconds(30000));

  Form().findChild<QAction *>("iRecoveryOff")->trigger();
  EXPECT_EQ(checked(), QStringList{"iRecoveryOff"});
  // Timing() is empty when copies are off, so it may be dereferenced only while a pause is chosen.
  EXPECT_FALSE(Keeper().Timing());
  DestroyForm();
  // Off is stored as a pause of 0.
  EXPECT_EQ(SettingsStore().Integer("RecoveryPause"), 0);

  Form().findChild<QAction *>("iRecovery120")->trigger();
  DestroyForm();
  EXPECT_EQ(SettingsStore().Integer("RecoveryPause"), 120000);
  // Keeper() goes through Form(), which makes a new window after DestroyForm(), so this pause was
  // read from the settings.
  EXPECT_EQ(Keeper().Timing()->pause, std::chrono::milliseconds(120000));
}

TEST_F(RestoreTest, CleanExitLeavesNoCopyAndNoFolderOfTheRun) {
  SetPause(20);
  TFileForm *file = Open(MakeDocument("docs/set1.kwy", {{"Fleet", {"a"}}}));
  ASSERT_TRUE(file);
  file->InfoMemo->setPlainText("unsaved");
  ASSERT_TRUE(WaitForCopy());
  // Makes sure there is something to remove; otherwise the empty folder at the end would prove
  // nothing.
  ASSERT_EQ(CopyFolders().size(), 1);
  // Exit, and No to saving the changes.
  prompter_.Answer(PromptAnswer::No);
  Form().FileExitExecute();
  DestroyForm();
  // Stricter than CopyFolders(), which would not notice a run's folder left empty or a stray file.
  EXPECT_TRUE(QDir(RecoveryRoot())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                  .empty());
}
