// What the file window tells about files it could not take as they are: a
// zoom file it could not read, named once, and a read-only document, replaced
// only when the user says so.
#include "app_fixture.h"

#include "core/files/zoom_file.h"
#include "core/lang/file_error_text.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/message.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/game_fixture.h"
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
  file->InsertFleet(-1, "Added");
  file->SetModified(true);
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
  TDocument reread;
  reread.FileName = path;
  ASSERT_TRUE(LoadDocument(reread).ok);
  EXPECT_EQ(reread.Fleets.size(), 2u);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, mode_t(0444));
#endif
}

} // namespace

TEST_F(FileSafetyTest, ASetRenamedInOtherLetterCaseKeepsItsZoomLayerInTheEditor) {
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
