// An editor that is killed after the copy of its changes was written loses
// none of them: the next editor offers the copy, and after Restore and Save
// the files on the disk are those a save of the killed editor would have
// written.
#include "recovery_fixture.h"

#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/child_process.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QPlainTextEdit>

#include <cstdio>
#include <map>

using namespace kwy;
using namespace kwy::test;

namespace {

enum class Start { Named, Untitled };

const QString ChangedText = QStringLiteral("changed\nbefore the crash");

// The changes the killed editor makes, made the same way to the document
// the test saves for comparison: a renamed fleet, pixels of a zoom layer, a
// vehicle deleted (so that zoom files move and go), a new one with a zoom
// layer made from its normal layer; in a document never saved, new fleets.
void MakeChanges(TDocument &doc, Start start) {
  if (start == Start::Untitled) {
    FillSampleDocument(doc);
    doc.Fleets[1]->Vehicles.push_back(SampleVehicle(7, true, true));
    return;
  }
  doc.Fleets[0]->Name = "renamed before the crash";
  TVehicle &zoomed = *doc.Fleets[0]->Vehicles[0];
  zoomed.ViewBuffer(0, LayerZoom4).At(10, 50) = 0x0000FF00;
  zoomed.ZoomModified[LayerZoom4] = true;
  doc.Fleets[1]->Vehicles.erase(doc.Fleets[1]->Vehicles.begin());
  auto added = SampleVehicle(8);
  added->CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  added->ZoomText[LayerZoom2] = "made in the editor";
  doc.Fleets[1]->Vehicles.push_back(std::move(added));
  doc.Fleets[1]->Vehicles[0]->ViewBuffer(1, LayerNormal).At(3, 12) = 0x01123456;
}

// An editor that opens the document (or starts a new one), changes it,
// waits for the recovery copy and says so; it is killed then.
KWY_CHILD_PROCESS(KilledEditor) {
  const QDir dir(args.value(0));
  const Start start = args.value(1) == "untitled" ? Start::Untitled : Start::Named;
  SettingsStore::UseFolder(dir.filePath("settings"));
  ScriptedPrompter prompter;
  auto *form = new TMainForm(prompter);
  form->show();
  QCoreApplication::processEvents();
  if (start == Start::Named)
    form->OpenDocument(QDir::toNativeSeparators(dir.filePath("work/set1.kwy")));
  else
    form->FileNewExecute();
  if (form->FileForms().size() != 1)
    return 1;
  TFileForm &file = *form->FileForms()[0];
  MakeChanges(file.Document(), start);
  file.FillFleetBox();
  file.SetModified(true);
  file.InfoMemo->setPlainText(ChangedText);
  bool copied = false;
  QObject::connect(&form->Recovery().Keeper(), &RecoveryKeeper::CopyWritten,
                   [&] { copied = true; });
  if (!QTest::qWaitFor([&] { return copied; }, 20000))
    return 1;
  std::puts("copied");
  std::fflush(stdout);
  std::getchar();
  return 0;
}

class RecoveryCrashTest : public RecoveryTest {
protected:
  void SetUp() override {
    RecoveryTest::SetUp();
    ASSERT_TRUE(QDir(dir_.path()).mkpath("work"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("expected"));
    SetPause(50);
  }

  // The document of the named case, saved in work/ and expected/.
  void SaveOriginal() {
    for (const char *folder : {"work", "expected"}) {
      TDocument doc;
      doc.FileName = Path(QString(folder) + "/set1.kwy");
      FillSampleDocument(doc);
      ASSERT_TRUE(SaveDocument(doc).ok);
    }
  }

  // Runs the killed editor to its copy, and kills it.
  void RunKilledEditor(Start start) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir_.filePath("data"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const auto child =
        StartChild("KilledEditor", {dir_.path(), start == Start::Untitled ? "untitled" : "named"},
                   environment);
    ASSERT_TRUE(WaitForLine(*child, "copied"));
    child->kill();
    ASSERT_TRUE(child->waitForFinished(30000));
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
  }

  // The files a save of the killed editor's document would have written.
  void SaveExpected(Start start, const QString &name) {
    TDocument doc;
    doc.FileName = Path("expected/" + name);
    if (start == Start::Named) {
      ASSERT_TRUE(LoadDocument(doc).ok);
    }
    MakeChanges(doc, start);
    doc.InfoText = QString(ChangedText).replace("\n", "\r\n");
    ASSERT_TRUE(SaveDocument(doc).ok);
  }

  // Every file of a folder, and what kwytool dumps of its document with the
  // pixels, run in the folder so that no path tells the two apart.
  struct Saved {
    std::map<QString, QByteArray> files;
    QString dump;
  };
  Saved SavedIn(const QString &folder, const QString &name) {
    Saved saved;
    const QDir dir(Path(folder));
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden))
      saved.files[file] = ReadWholeFile(dir.filePath(file));
    const ToolRun dump = KwyTool({"dump", "--pixels", name}, {.workingDirectory = dir.path()});
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    saved.dump = dump.out;
    return saved;
  }

  // F2, as the user presses it in the active main window.
  void PressF2() {
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form();
    QTest::keyClick(target, Qt::Key_F2);
    Flush();
  }

  void ExpectSameSaves(const QString &name) {
    const Saved work = SavedIn("work", name);
    const Saved expected = SavedIn("expected", name);
    EXPECT_FALSE(expected.dump.isEmpty());
    EXPECT_EQ(work.dump, expected.dump);
    QStringList workNames, expectedNames;
    for (const auto &[file, bytes] : work.files)
      workNames << file;
    for (const auto &[file, bytes] : expected.files)
      expectedNames << file;
    EXPECT_EQ(workNames, expectedNames);
    for (const auto &[file, bytes] : expected.files)
      EXPECT_TRUE(work.files.count(file) && work.files.at(file) == bytes) << file.toStdString();
  }
};

} // namespace

TEST_F(RecoveryCrashTest, KilledEditorsChangesAreRestoredAndSavedWhereTheyBelong) {
  SaveOriginal();
  const Saved before = SavedIn("work", "set1.kwy");
  RunKilledEditor(Start::Named);
  // The copy never touched the document's files.
  EXPECT_EQ(SavedIn("work", "set1.kwy").files, before.files);
  SaveExpected(Start::Named, "set1.kwy");

  prompter_.AnswerRecovery(RecoveryAction::Restore, {0});
  Form();
  Flush();
  ASSERT_EQ(OfferedLines().size(), 1);
  ASSERT_EQ(Form().FileForms().size(), 1);
  TFileForm *file = Form().FileForms()[0];
  EXPECT_EQ(file->FileName(), QDir::toNativeSeparators(Path("work/set1.kwy")));
  EXPECT_TRUE(file->Modified());

  PressF2();
  EXPECT_FALSE(file->Modified());
  ExpectSameSaves("set1.kwy");
  ASSERT_TRUE(WaitForJobs());
  EXPECT_TRUE(CopyFolders().isEmpty());
}

TEST_F(RecoveryCrashTest, KilledEditorsDocumentNeverSavedIsRestoredUntitled) {
  RunKilledEditor(Start::Untitled);
  SaveExpected(Start::Untitled, "new.kwy");

  prompter_.AnswerRecovery(RecoveryAction::Restore, {0});
  prompter_.AnswerText(Path("work/new.kwy"));
  Form();
  Flush();
  ASSERT_EQ(Form().FileForms().size(), 1);
  TFileForm *file = Form().FileForms()[0];
  EXPECT_FALSE(file->Document().Named);
  EXPECT_TRUE(file->Modified());

  // Save of a document never saved asks for its name.
  PressF2();
  EXPECT_TRUE(file->Document().Named);
  EXPECT_FALSE(file->Modified());
  ExpectSameSaves("new.kwy");
  ASSERT_TRUE(WaitForJobs());
  EXPECT_TRUE(CopyFolders().isEmpty());
}
