/*
 * Drives the import command through its menu action and checks the document that a graphics file
 * and its companion of the same base name become. Each test writes the pair into the fixture's
 * folder, scripts the answer of the file dialog, triggers the action and then reads the file forms
 * and the boxes shown. Messages() yields what was shown since its last call, so the checks have to
 * follow the order of the imports.
 */
#include "app_fixture.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/message.h"
#include "support/ufg_writer.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>

using namespace kwy;
using namespace kwy::test;
using namespace kwy::testing;

namespace {

class ImportCommandTest : public AppTest {
protected:
  // Makes the parent folders first, so a name may hold a subfolder. The file is closed when the
  // helper returns, which puts the bytes on disk before an import reads them.
  void Write(const QString &name, const QByteArray &bytes) {
    QDir(dir_.path()).mkpath(QFileInfo(dir_.filePath(name)).path());
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A graphics file of `fleets` fleets of one vehicle each.
  static QByteArray Graphics(int fleets) {
    UfgFile ufg;
    // The header has a CRLF line end on purpose: the memo is later expected to show a plain line
    // feed.
    ufg.header = "Old set\r\nfrom 1996";
    for (int f = 0; f < fleets; ++f) {
      UfgFleet fleet;
      fleet.largeTiles = {QByteArray(UfgLargeTileBytes, '\x0F')};
      fleet.smallTiles = {QByteArray(UfgSmallTileBytes, '\x07')};
      fleet.vehicles.push_back(UfgVehicle{
          {QByteArray(3, '\0'), QByteArray(3, '\0'), QByteArray(3, '\0'), QByteArray(3, '\0')}});
      ufg.fleets.push_back(fleet);
    }
    return WriteUfg(ufg);
  }
  // One fleet for each name, so the length of the list sets the fleet count apart from Graphics(),
  // and the two can be made to differ.
  static QByteArray Companion(const QList<QByteArray> &names) {
    UzzFile uzz;
    for (const QByteArray &name : names) {
      UzzFleet fleet;
      fleet.name = name;
      fleet.strings = {"Railcar"};
      fleet.vehicles = {{0x8000, {0}}};
      uzz.fleets.push_back(fleet);
    }
    return WriteUzz(uzz);
  }

  // The answer must be scripted before the trigger, because the dialog asks for it while the
  // command runs.
  void Import(const QString &path) {
    prompter_.AnswerText(path);
    Form().findChild<QAction *>("iImport")->trigger();
    Flush();
  }

  QStringList FleetLines(TFileForm &form) {
    QStringList lines;
    for (int i = 0; i < form.FleetBox->count(); ++i)
      lines << form.FleetBox->item(i)->text();
    return lines;
  }

  // Builds the expected box in the "caption|text" form of Messages(), with a pattern such as *.UZZ
  // where a file name would stand.
  QString FileError(const char *pattern) {
    return Text(texts::message::ErrorCaption) + "|" +
           FormatLangText(Text(texts::message::FileError), pattern);
  }
};

} // namespace

TEST_F(ImportCommandTest, ThePairBecomesANewUntitledModifiedDocument) {
  // The base name holds a dot, so only the last suffix may be exchanged: set.v1.ufg belongs to
  // set.v1.uzz, not to set.uzz.
  Write("old/set.v1.ufg", Graphics(2));
  Write("old/set.v1.uzz", Companion({"Local", "Express"}));
  Form().SetImportDir(Path("start"));

  Import(Path("old/set.v1.ufg"));
  // A single record means that the file dialog was all the user saw.
  ASSERT_EQ(prompter_.Records().size(), 1u);
  const ScriptedPrompter::Record &dialog = prompter_.Records()[0];
  EXPECT_EQ(dialog.kind, ScriptedPrompter::Kind::OpenFile);
  EXPECT_EQ(dialog.caption, Text(700));
  EXPECT_EQ(dialog.text, Path("start"));
  EXPECT_EQ(dialog.filter, Text(512) + "|*.ufg|" + Text(511) + "|*.*");
  EXPECT_EQ(Messages(), QStringList());

  ASSERT_EQ(Form().FileForms().size(), 1);
  TFileForm &form = *Form().FileForms()[0];
  EXPECT_EQ(form.windowTitle(), Text(501) + "01.kwy *");
  EXPECT_TRUE(form.Modified());
  EXPECT_FALSE(form.Document().Named);
  EXPECT_EQ(form.InfoMemo->toPlainText(), "Old set\nfrom 1996");
  EXPECT_EQ(FleetLines(form), (QStringList{"Local", "Express"}));
  EXPECT_EQ(form.Document().Fleets[1]->Vehicles[0]->Info[0], "Railcar");
  // The new document has no file of its own yet, so nothing enters the history.
  EXPECT_EQ(Form().History().Entries()[0], QString());

  // The folder of the chosen file is where the next import starts, also in
  // the next run.
  EXPECT_EQ(Form().ImportDir(), Path("old"));
  form.CloseWithoutQuestion();
  // The next Form() is a new main window, which can know the folder only from the stored settings.
  DestroyForm();
  EXPECT_EQ(Form().ImportDir(), Path("old"));
}

TEST_F(ImportCommandTest, DifferentFleetCountsWarnAndStillMakeTheDocument) {
  Write("set.ufg", Graphics(3));
  Write("set.uzz", Companion({"Only"}));
  Import(Path("set.ufg"));
  ASSERT_EQ(Form().FileForms().size(), 1);
  // Names go by position: fleet 0 takes the one name there is, fleets 1 and 2 get the placeholder.
  EXPECT_EQ(FleetLines(*Form().FileForms()[0]), (QStringList{"Only", "???", "???"}));
  const ScriptedPrompter::Record &box = prompter_.Records().back();
  EXPECT_EQ(box.kind, ScriptedPrompter::Kind::Message);
  EXPECT_EQ(box.icon, PromptIcon::Warning);
  EXPECT_EQ(box.caption, Text(543));
  EXPECT_EQ(box.text, Text(557));
  EXPECT_EQ(Messages().size(), 1);
}

TEST_F(ImportCommandTest, FilesThatCannotBeReadAreReportedByTheirPattern) {
  Write("lonely.ufg", Graphics(1));
  Write("gone.uzz", Companion({"Gone"}));
  Write("locked.ufg", Graphics(1));
  QDir(dir_.path()).mkdir("locked.uzz"); // there, but cannot be read

  // Import() is not used here, because it would script a file name instead of a cancelled dialog.
  prompter_.AnswerCancel();
  Form().findChild<QAction *>("iImport")->trigger();
  EXPECT_TRUE(Form().FileForms().isEmpty());
  EXPECT_EQ(Messages(), QStringList());

  Import(Path("lonely.ufg"));
  EXPECT_EQ(Messages(), QStringList{FileError("*.UZZ")});
  Import(Path("gone.ufg"));
  EXPECT_EQ(Messages(), QStringList{FileError("*.UFG")});
  // A companion that is missing stops the import, unlike the one below that is there but cannot be
  // read.
  EXPECT_TRUE(Form().FileForms().isEmpty());

  // Without its companion the graphics still make a document.
  Import(Path("locked.ufg"));
  EXPECT_EQ(Messages(), QStringList{FileError("*.UZZ")});
  ASSERT_EQ(Form().FileForms().size(), 1);
  EXPECT_EQ(FleetLines(*Form().FileForms()[0]), QStringList{"???"});
  EXPECT_TRUE(Form().FileForms()[0]->Modified());
}

TEST_F(ImportCommandTest, TheImportIsOneStepOfTheNewDocument) {
  Write("set.ufg", Graphics(MaxFleets + 2));
  Write("set.uzz", Companion({"A", "B"}));
  Import(Path("set.ufg"));
  ASSERT_EQ(Form().FileForms().size(), 1);
  TFileForm &form = *Form().FileForms()[0];
  // A converted file may hold more fleets than the commands make.
  ASSERT_EQ(form.Document().Fleets.size(), std::size_t(MaxFleets + 2));
  // An open fleet window shows that undoing the import also closes the windows of the fleets it
  // takes away.
  ASSERT_TRUE(OpenFleet(form, 0));

  form.iUndoClick();
  Flush();
  // One undo removes all the fleets together; a step for each fleet would leave the rest standing.
  EXPECT_TRUE(form.Document().Fleets.empty());
  EXPECT_EQ(form.FleetBox->count(), 0);
  EXPECT_TRUE(form.FleetForms().isEmpty());
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(form.InfoMemo->toPlainText(), "Old set\nfrom 1996") << "only the lists go back";
  form.iRedoClick();
  EXPECT_EQ(FleetLines(form).mid(0, 3), (QStringList{"A", "B", "???"}));
  EXPECT_FALSE(form.History().CanRedo());
}
