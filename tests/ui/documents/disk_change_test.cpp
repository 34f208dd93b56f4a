// A document that another program changes on disk while it is open: the
// file window notices it when one of its windows is activated and before a
// save, and asks whether to reload it or to keep its own version; no save
// writes over the newer file without that question.
#include "app_fixture.h"

#include "core/files/zoom_file.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/message.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/zoom_save.h"
#include "support/model_samples.h"

#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>

using namespace kwy;
using namespace kwy::test;

namespace {

class DiskChangeTest : public AppTest {
protected:
  // A document of one fleet named `fleet` whose vehicle has a zoom 2 layer.
  QString MakeSet(const QString &fleet) {
    TDocument doc;
    doc.FileName = Path("set.kwy");
    doc.Fleets.push_back(std::make_unique<TFleet>());
    doc.Fleets[0]->Name = fleet;
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1, true));
    EXPECT_TRUE(SaveDocument(doc).ok);
    return doc.FileName;
  }
  // Another program renames the document's fleet and saves it.
  void ChangeElsewhere(const QString &path, const QString &fleet) {
    TDocument doc;
    doc.FileName = path;
    ASSERT_TRUE(LoadDocument(doc).ok);
    doc.Fleets[0]->Name = fleet;
    ASSERT_TRUE(SaveDocument(doc).ok);
  }
  QString FleetOnDisk(const QString &path) {
    TDocument doc;
    doc.FileName = path;
    EXPECT_TRUE(LoadDocument(doc).ok);
    return doc.Fleets.empty() ? QString() : doc.Fleets[0]->Name;
  }
  // The user comes back from the other program.
  void ComeBack() {
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    Flush();
  }
  QString Question(int text, const QString &path) {
    return Text(texts::message::QuestionCaption) + "|" +
           FormatLangText(Text(text), QDir::toNativeSeparators(path));
  }
};

} // namespace

TEST_F(DiskChangeTest, KeepingThisVersionAsksOnceAndTheSaveWritesIt) {
  const QString path = MakeSet("Ours");
  TFileForm *file = Open(path);
  ASSERT_TRUE(file);
  ComeBack();
  EXPECT_TRUE(Messages().isEmpty()); // nothing changed

  ChangeElsewhere(path, "Theirs");
  prompter_.Answer(PromptAnswer::No);
  ComeBack();
  EXPECT_EQ(Messages(), QStringList{Question(texts::message::ChangedOnDisk, path)});
  EXPECT_EQ(file->FleetBox->item(0)->text(), "Ours");
  // This version differs from the disk's now: it is to be saved.
  EXPECT_TRUE(file->Modified());
  ComeBack();
  EXPECT_TRUE(Messages().isEmpty());

  // The answer was given: the save writes this version without asking.
  EXPECT_TRUE(file->Save());
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(FleetOnDisk(path), "Ours");
  // Its own save is no change by another program.
  ComeBack();
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(DiskChangeTest, ReloadingReadsTheDiskAndClosesTheWindowsOfThisVersion) {
  const QString path = MakeSet("Ours");
  TFileForm *file = Open(path);
  ASSERT_TRUE(file);
  ASSERT_TRUE(OpenFleet(*file, 0));
  file->pRenameClick(); // nothing: the name dialog is cancelled
  file->SetModified(true);
  ChangeElsewhere(path, "Theirs");

  // Activating one of the document's windows asks.
  prompter_.Answer(PromptAnswer::Yes);
  Form().MdiArea()->activateNextSubWindow();
  Flush();
  EXPECT_EQ(Messages(), QStringList{Question(texts::message::ChangedOnDisk, path)});
  EXPECT_EQ(file->FleetBox->count(), 1);
  EXPECT_EQ(file->FleetBox->item(0)->text(), "Theirs");
  EXPECT_FALSE(file->Modified());
  EXPECT_TRUE(file->FleetForms().isEmpty());
  EXPECT_EQ(file->windowTitle(), "set.kwy");
  EXPECT_TRUE(file->Document().Named);
  EXPECT_TRUE(file->Document().Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom2]);
  // Read again, the document is as the disk has it: nothing to ask.
  ComeBack();
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(DiskChangeTest, ASaveAsksBeforeItWritesOverANewerFile) {
  const QString path = MakeSet("Ours");
  TFileForm *file = Open(path);
  ASSERT_TRUE(file);
  file->SetModified(true);
  ChangeElsewhere(path, "Theirs");

  // Cancel: nothing is written, nothing is read.
  prompter_.Answer(PromptAnswer::Cancel);
  EXPECT_FALSE(file->Save());
  EXPECT_EQ(Messages(), QStringList{Question(texts::message::ChangedBeforeSave, path)});
  EXPECT_EQ(FleetOnDisk(path), "Theirs");
  EXPECT_EQ(file->FleetBox->item(0)->text(), "Ours");
  EXPECT_TRUE(file->Modified());

  // Yes: read again instead of saved.
  prompter_.Answer(PromptAnswer::Yes);
  EXPECT_FALSE(file->Save());
  EXPECT_EQ(Messages(), QStringList{Question(texts::message::ChangedBeforeSave, path)});
  EXPECT_EQ(file->FleetBox->item(0)->text(), "Theirs");
  EXPECT_FALSE(file->Modified());

  // No: this version goes over the newer file. Save As onto the document's
  // own file asks the same.
  ChangeElsewhere(path, "Newer");
  file->SetModified(true);
  prompter_.AnswerText(path);
  prompter_.Answer(PromptAnswer::No);
  EXPECT_TRUE(file->SaveAs());
  EXPECT_EQ(Messages(), QStringList{Question(texts::message::ChangedBeforeSave, path)});
  EXPECT_EQ(FleetOnDisk(path), "Theirs");
}

TEST_F(DiskChangeTest, AChangedZoomFileIsAskedAboutAndKeepingWritesItAgain) {
  const QString path = MakeSet("Ours");
  TFileForm *file = Open(path);
  ASSERT_TRUE(file);
  const TVehicle &ours = *file->Document().Fleets[0]->Vehicles[0];
  const QString zoom2 = ZoomBaseName(path, 0, 0) + ZoomExtension(LayerZoom2);
  // Another program paints the layer over, in the file's own place.
  auto theirs = SampleVehicle(7, true);
  theirs->Length = ours.Length;
  ASSERT_TRUE(WriteZoomFile(*theirs, zoom2, LayerZoom2));

  prompter_.Answer(PromptAnswer::No);
  ComeBack();
  EXPECT_EQ(Messages(), QStringList{Question(texts::message::ChangedOnDisk, zoom2)});
  EXPECT_TRUE(ours.ZoomModified[LayerZoom2]);
  EXPECT_TRUE(file->Save());
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(ReadWholeFile(zoom2), ZoomRecordBytes(ours, LayerZoom2));
}
