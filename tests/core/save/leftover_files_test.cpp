// What saves cut short before their journal leave behind: their temporary
// files, which piled up until every name was taken and every save failed.
// A save removes those of its own document, and only those.
#include "core/files/document_file.h"
#include "core/files/zoom_file_name.h"
#include "core/platform/file_replace.h"
#include "core/platform/path_compare.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/journal_file.h"
#include "core/save/temporary_names.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

class LeftoverFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    FillSampleDocument(doc);
    doc.FileName = Path("set1.kwy");
    ASSERT_TRUE(SaveDocument(doc).ok);
    saved = Names();
  }
  QString Path(const QString &name) const { return dir.filePath(name); }
  QStringList Names() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  void Plant(const QString &path) { ASSERT_TRUE(fixture::WriteFile(path, "left over")); }
  void Change() {
    doc.InfoText += u'+';
    doc.Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom2] = true;
    doc.Modified = true;
  }

  QTemporaryDir dir;
  TDocument doc;
  QStringList saved;
};

} // namespace

// A hundred leftovers of the document file under every name earlier
// versions tried, and of a zoom file: all taken, so every later save failed.
// Now the save goes ahead and the folder holds the document alone again.
TEST_F(LeftoverFilesTest, ASaveRemovesTheTemporaryFilesOfSavesCutShort) {
  const QString document = TemporaryPath(doc.FileName);
  const QString zoom = ZoomTemporaryPath(ZoomFilePath(doc.FileName, {0, 0, LayerZoom2}));
  Plant(document);
  Plant(zoom);
  for (int n = 1; n <= OldNumberedNameTries; ++n)
    Plant(OtherTemporaryName(document, n));
  Plant(OtherTemporaryName(zoom, 3));
  Plant(RandomTemporaryName(document));
  Plant(RandomTemporaryName(zoom));
  // Named like a leftover, but the document's own file name or another's.
  Plant(Path("~set1.tmp.kept"));
  Plant(Path("~set1.1a.tmp"));
  Change();
  ASSERT_TRUE(SaveDocument(doc).ok);
  QStringList expected = saved;
  expected << "~set1.1a.tmp"
           << "~set1.tmp.kept";
  expected.sort();
  EXPECT_EQ(Names(), expected);
  TDocument back;
  back.FileName = doc.FileName;
  ASSERT_TRUE(LoadDocument(back).ok);
  ExpectSameDocument(doc, back);
}

// Under a leftover's name, what is not a leftover of this document stays:
// a link, a folder, what another file beside it could have been given (the
// designed temporary file of set1.5.kwy is ~set1.5.tmp), what a journal
// still to be completed names, and (as the superuser can show) another
// user's file.
TEST_F(LeftoverFilesTest, WhatIsNotALeftoverOfThisDocumentStays) {
  const QString document = TemporaryPath(doc.FileName);
  ASSERT_TRUE(QFile::link(Path("set1.kwy"), document));
  ASSERT_TRUE(QDir().mkpath(OtherTemporaryName(document, 1)));
  Plant(OtherTemporaryName(document, 5));
  Plant(Path("set1.5.kwy"));
  // Another document (set1.abc) shares the names of this one's temporary
  // files and journals; its journal waits for its file ~set1.7.tmp.
  Plant(OtherTemporaryName(document, 7));
  ASSERT_TRUE(fixture::WriteFile(
      JournalPath(Path("set1.abc")),
      JournalBytes({"set1.abc",
                    {{JournalAction::Rename, JournalTarget::AtName, "~set1.7.tmp", "set1.abc"}}})));
#ifndef Q_OS_WIN
  const bool superuser = ::geteuid() == 0;
  if (superuser) {
    Plant(OtherTemporaryName(document, 9));
    ASSERT_EQ(::chown(QFile::encodeName(OtherTemporaryName(document, 9)).constData(), 4321, 4321),
              0);
  }
#endif
  const QStringList planted = Names();
  Change();
  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_EQ(Names(), planted);
#ifdef Q_OS_WIN
  // The link made there is a shortcut file: the file stays what it was.
  EXPECT_TRUE(QFileInfo(document).isFile());
#else
  EXPECT_TRUE(QFileInfo(document).isSymLink());
#endif
}

// A taken name never stops a save: with the designed and every numbered
// name of the document's temporary file and journal taken by what a save
// may not remove, the save takes names with a random part, and a journal
// under such a name is found and completed by the next open.
TEST_F(LeftoverFilesTest, TakenNamesSendASaveToRandomOnes) {
  const QString document = TemporaryPath(doc.FileName);
  const QString journal = JournalPath(doc.FileName);
  for (const QString &designed : {document, journal}) {
    ASSERT_TRUE(QDir().mkpath(designed));
    for (int n = 1; n <= NumberedNameTries; ++n)
      ASSERT_TRUE(QDir().mkpath(OtherTemporaryName(designed, n)));
  }
  Change();
  ASSERT_TRUE(SaveDocument(doc).ok);

  const NewFile made = WritePrivateFile(journal, "bytes");
  ASSERT_EQ(made.problem, FileProblem::None);
  EXPECT_TRUE(IsTemporaryNameOf(QFileInfo(made.path).fileName(), QFileInfo(journal).fileName()));
  EXPECT_NE(made.path, journal);
  QFile::remove(made.path);

  // A save cut short once its journal, under a random name, was written.
  TDocument other;
  FillSampleDocument(other);
  other.InfoText = QStringLiteral("the new one");
  const QString staged = RandomTemporaryName(document);
  ASSERT_TRUE(fixture::WriteFile(staged, DocumentBytes(other)));
  ASSERT_TRUE(fixture::WriteFile(RandomTemporaryName(journal),
                                 JournalBytes({"set1.kwy",
                                               {{JournalAction::Rename, JournalTarget::AtName,
                                                 QFileInfo(staged).fileName(), "set1.kwy"}}})));
  TDocument back;
  back.FileName = doc.FileName;
  ASSERT_TRUE(LoadDocument(back).ok);
  EXPECT_EQ(back.InfoText, QStringLiteral("the new one"));
  EXPECT_FALSE(QFileInfo::exists(staged));
}

TEST(TemporaryNames, TheDesignedNumberedAndRandomNamesAndNoOthers) {
  const QString designed = QStringLiteral("~set1.tmp");
  const struct {
    QString name;
    bool is;
  } cases[] = {
      {"~set1.tmp", true},
      {"~set1.1.tmp", true},
      {"~set1.99.tmp", true},
      {"~set1.100.tmp", false},
      {"~set1.01.tmp", false},
      {"~set1.0.tmp", false},
      {"~set1.k3x9q0m2ab.tmp", true},
      {"~set1.k3x9q0m2a.tmp", false},
      // Where names ignore letter case this is the lower-case name.
      {"~set1.K3X9Q0M2AB.tmp", FileNameCase() == Qt::CaseInsensitive},
      {"~set1..tmp", false},
      {"~set1.tmp.tmp", false},
      {"~set2.1.tmp", false},
      {"set1.1.tmp", false},
      {"~set1.1.tmpx", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IsTemporaryNameOf(c.name, designed), c.is) << c.name.toStdString();
  for (int n = 0; n < 20; ++n) {
    const QString random = RandomTemporaryName(QStringLiteral("/data/") + designed);
    EXPECT_TRUE(random.startsWith(QStringLiteral("/data/~set1.")));
    EXPECT_TRUE(IsTemporaryNameOf(QFileInfo(random).fileName(), designed)) << random.toStdString();
  }
}
