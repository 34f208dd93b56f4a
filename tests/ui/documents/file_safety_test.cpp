// What the file window tells about files it could not take as they are: a
// zoom file it could not read, named once, and a read-only document, replaced
// only when the user says so.
#include "app_fixture.h"

#include "core/files/zoom_file.h"
#include "core/lang/file_error_text.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/file.h"
#include "core/lang/texts/message.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/zoom_save.h"
#include "support/game_fixture.h"
#include "support/letter_case_rename_probe.h"
#include "support/model_samples.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

class FileSafetyTest : public AppTest {
protected:
  // A document of one vehicle with a zoom 2 layer; its path.
  QString MakeZoomedDocument() {
    TDocument doc;
    doc.FileName = Path("zoomed.kwy");
    doc.Fleets.push_back(std::make_unique<TFleet>());
    doc.Fleets[0]->Name = "F";
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1, true));
    EXPECT_TRUE(SaveDocument(doc).ok);
    return doc.FileName;
  }
  // The file error box for `path`, with the reason when there is one.
  QString FileError(const QString &path, FileProblem problem = FileProblem::None) {
    return Text(texts::message::ErrorCaption) + "|" +
           FileErrorText([this](int number) { return Text(number); }, path, {problem});
  }
};

TEST_F(FileSafetyTest, ZoomFileThatCannotBeReadIsNamedOnce) {
  const QString path = MakeZoomedDocument();
  const QString zoom2 = ZoomBaseName(path, 0, 0) + ZoomExtension(LayerZoom2);
  ASSERT_TRUE(fixture::WriteFile(zoom2, "not a zoom file"));
  TFileForm *file = Open(path);
  ASSERT_TRUE(file); // the document itself opens
  EXPECT_EQ(Messages(), QStringList{FileError(zoom2)});
  EXPECT_FALSE(file->Document().Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom2]);
  // Saving names it no more, and leaves it on disk.
  file->SetModified(true);
  EXPECT_TRUE(file->Save());
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(ReadWholeFile(zoom2), "not a zoom file");
}

TEST_F(FileSafetyTest, ZoomFileOfAnotherVehicleSaysWhyOnce) {
  // A wagon of 30 pixels, and a zoom 2 file left under its name by a coach
  // of 48 that stood there before.
  TDocument doc;
  doc.FileName = Path("set.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Name = "F";
  doc.Fleets[0]->Vehicles.push_back(std::make_unique<TVehicle>());
  doc.Fleets[0]->Vehicles[0]->Length = 30;
  ASSERT_TRUE(SaveDocument(doc).ok);
  auto coach = SampleVehicle(4, true);
  ASSERT_EQ(coach->Length, 48);
  const QString stale = ZoomBaseName(doc.FileName, 0, 0) + ZoomExtension(LayerZoom2);
  ASSERT_TRUE(WriteZoomFile(*coach, stale, LayerZoom2));

  TFileForm *file = Open(doc.FileName);
  ASSERT_TRUE(file);
  EXPECT_EQ(Messages(),
            QStringList{FileError(stale) + "\n" +
                        FormatLangText(Text(texts::message::ZoomOfOtherVehicle), 96, 60)});
  EXPECT_FALSE(file->Document().Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom2]);
  file->SetModified(true);
  EXPECT_TRUE(file->Save());
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(FileSafetyTest, DocumentThatIsAPipeIsRefusedAtOnce) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "no named pipes in the file system here";
#else
  const QString path = Path("pipe.kwy");
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
  Form();
  Messages();
  {
    const Watchdog watchdog("opening a pipe as a document");
    Form().OpenDocument(path);
    Flush();
  }
  EXPECT_TRUE(Form().FileForms().isEmpty());
  EXPECT_EQ(Messages(), QStringList{FileError(path, FileProblem::NotRegularFile)});
#endif
}

TEST_F(FileSafetyTest, ReadOnlyDocumentIsReplacedOnlyWhenTheUserSaysSo) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "file modes of POSIX systems";
#else
  const QString path = MakeDocument("locked.kwy", {{"F", {"a"}}});
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
  const QByteArray original = ReadWholeFile(path);
  TFileForm *file = Open(path);
  ASSERT_TRUE(file);
  Messages();
  // Marked in the title from the start, before any save asks.
  const QString marked = "locked.kwy " + Text(texts::file::ReadOnlyMark);
  EXPECT_EQ(file->windowTitle(), marked);
  file->InsertFleet(-1, "Added");
  file->SetModified(true);
  EXPECT_EQ(file->windowTitle(), marked + " *");
  const QString question = Text(texts::message::QuestionCaption) + "|" +
                           FormatLangText(Text(texts::message::ReplaceReadOnly), path);

  prompter_.Answer(PromptAnswer::No);
  EXPECT_FALSE(file->Save());
  EXPECT_EQ(Messages(), QStringList{question});
  EXPECT_EQ(ReadWholeFile(path), original);
  EXPECT_TRUE(file->Document().Modified);

  prompter_.Answer(PromptAnswer::Yes);
  EXPECT_TRUE(file->Save());
  EXPECT_EQ(Messages(), QStringList{question});
  EXPECT_FALSE(file->Document().Modified);
  // The file replaced keeps its mode, and the mark.
  EXPECT_EQ(file->windowTitle(), marked);
  TDocument reread;
  reread.FileName = path;
  ASSERT_TRUE(LoadDocument(reread).ok);
  EXPECT_EQ(reread.Fleets.size(), 2u);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, mode_t(0444));
  // Saved under a name of its own, the document is no longer marked.
  prompter_.AnswerText(Path("free.kwy"));
  EXPECT_TRUE(file->SaveAs());
  EXPECT_EQ(file->windowTitle(), "free.kwy");
#endif
}

} // namespace

TEST_F(FileSafetyTest, ASetRenamedInOtherLetterCaseKeepsItsZoomLayerInTheEditor) {
  if (!fixture::RenameTakesOtherLetterCase(dir_.path()))
    GTEST_SKIP() << "this file system keeps the old spelling of a file renamed in other letter "
                    "case";
  const QString path = MakeZoomedDocument();
  const QString renamed = Path("Zoomed.kwy");
  ASSERT_TRUE(QFile::rename(path, renamed));
  const QString zoom2 = ZoomBaseName(path, 0, 0) + ZoomExtension(LayerZoom2);
  const QString own = ZoomBaseName(renamed, 0, 0) + ZoomExtension(LayerZoom2);
  const QByteArray bytes = ReadWholeFile(zoom2);
  TFileForm *file = Open(renamed);
  ASSERT_TRUE(file);
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(file->Document().Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom2]);
  // The save writes the layer under the document's spelling; the old file
  // goes (where names ignore letter case the two are one file).
  file->SetModified(true);
  EXPECT_TRUE(file->Save());
  EXPECT_EQ(ReadWholeFile(own), bytes);
  EXPECT_EQ(QDir(dir_.path()).entryList({"*.fz2"}, QDir::Files, QDir::Name),
            QStringList{QFileInfo(own).fileName()});
}
