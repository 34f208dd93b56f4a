// Completing a save cut short when its document is opened, and what a
// journal may make the program do. The folder may be shared with someone who
// plants files in it, a journal among them: a journal is acted on only when
// it and every temporary file it names are this user's own regular files and
// it touches nothing but this document and its zoom files in its folder.
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/journal_file.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

#ifndef Q_OS_WIN

// Someone else's user and group, for files planted by another user.
constexpr uid_t OtherUser = 4321;

void GiveAway(const QString &path) {
  ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), OtherUser, OtherUser), 0);
}

JournalStep Rename(const QString &temporary, const QString &final,
                   JournalTarget target = JournalTarget::AtName) {
  return {JournalAction::Rename, target, temporary, final};
}

JournalStep Delete(const QString &final) {
  return {JournalAction::Delete, JournalTarget::AtName, {}, final};
}

// A document of two vehicles with zoom 2 layers, saved in a folder of its
// own, and another document's bytes that a planted file holds.
class InterruptedSaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    TDocument other;
    other.Fleets.push_back(std::make_unique<TFleet>());
    other.Fleets[0]->Vehicles.push_back(SampleVehicle(5));
    planted = DocumentBytes(other);
  }

  // A fresh folder holding the saved document, for one case.
  void Prepare(const QString &name) {
    folder = root.filePath(name);
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
    TDocument doc;
    doc.FileName = Path("set1.kwy");
    doc.Fleets.push_back(std::make_unique<TFleet>());
    for (const int seed : {1, 21})
      doc.Fleets[0]->Vehicles.push_back(SampleVehicle(seed, true));
    ASSERT_TRUE(SaveDocument(doc).ok);
    saved = ReadWholeFile(Path("set1.kwy"));
  }

  QString Path(const QString &name) const { return folder + u'/' + name; }
  QString Document() const { return Path("set1.kwy"); }

  void Write(const QString &name, const QByteArray &bytes) {
    ASSERT_TRUE(fixture::WriteFile(Path(name), bytes));
  }
  void WriteJournal(const std::vector<JournalStep> &steps, const QString &name = "~set1.journal",
                    const QString &documentName = "set1.kwy") {
    Write(name, JournalBytes({documentName, steps}));
  }

  // Opens the document, which must load.
  std::unique_ptr<TDocument> Open() {
    auto doc = std::make_unique<TDocument>();
    doc->FileName = Document();
    const FileOutcome outcome = LoadDocument(*doc);
    EXPECT_TRUE(outcome.ok) << qPrintable(outcome.failedPaths.join(u' '));
    return doc;
  }

  QTemporaryDir root;
  QString folder;
  QByteArray saved;
  QByteArray planted;
};

TEST_F(InterruptedSaveTest, PlantedJournalCannotRenameAPlantedFileOverTheDocument) {
  // Each case plants a journal that would move a file with other content
  // over the document, and breaks one rule; the first breaks none, to show
  // that the journal is acted on otherwise.
  struct Case {
    const char *name;
    std::function<void()> plant;
    bool takesEffect = false;
    bool needsSuperuser = false; // to plant as another user
  };
  const auto own = [this] {
    Write("~set1.tmp", planted);
    WriteJournal({Rename("~set1.tmp", "set1.kwy")});
  };
  const Case cases[] = {
      {"every rule kept", own, true},
      {"the temporary file is a link",
       [this] {
         Write("evil", planted);
         ASSERT_TRUE(QFile::link(Path("evil"), Path("~set1.tmp")));
         WriteJournal({Rename("~set1.tmp", "set1.kwy")});
       }},
      {"the temporary file is someone else's",
       [&] {
         own();
         GiveAway(Path("~set1.tmp"));
       },
       false, true},
      {"the journal is someone else's",
       [&] {
         own();
         GiveAway(Path("~set1.journal"));
       },
       false, true},
      {"the journal is a link to one",
       [this] {
         Write("~set1.tmp", planted);
         WriteJournal({Rename("~set1.tmp", "set1.kwy")}, "sub/journal");
         ASSERT_TRUE(QFile::link(Path("sub/journal"), Path("~set1.journal")));
       }},
      {"no temporary name of the document",
       [this] {
         Write("evil.kwy", planted);
         WriteJournal({Rename("evil.kwy", "set1.kwy")});
       }},
      {"the temporary file in another folder",
       [this] {
         Write("sub/~set1.tmp", planted);
         WriteJournal({Rename("sub/~set1.tmp", "set1.kwy")});
       }},
      {"the temporary file in the folder above",
       [this] {
         Write("../~set1.tmp", planted);
         WriteJournal({Rename("../~set1.tmp", "set1.kwy")});
       }},
      {"the document in another folder",
       [this] {
         Write("sub/~set1.tmp", planted);
         Write("sub/set1.kwy", saved);
         WriteJournal({Rename("sub/~set1.tmp", "sub/set1.kwy")});
       }},
      {"another document's journal",
       [this] {
         Write("~set1.tmp", planted);
         WriteJournal({Rename("~set1.tmp", "set1.kwy")}, "~set1.journal", "set1.kwz");
       }},
      {"through a link that is someone else's",
       [this] {
         ASSERT_TRUE(QFile::rename(Document(), Path("sub/real.kwy")));
         ASSERT_TRUE(QFile::link(Path("sub/real.kwy"), Document()));
         GiveAway(Document());
         Write("sub/~real.tmp", planted);
         WriteJournal({Rename("~real.tmp", "set1.kwy", JournalTarget::ThroughLink)});
       },
       false, true},
      {"a file that is not the document's replaced",
       [this] {
         Write("notes.txt", "keep me");
         Write("~notes.txt.tmp", planted);
         WriteJournal({Rename("~notes.txt.tmp", "notes.txt")});
       }},
      {"a step that keeps the rules, then one that does not",
       [this] {
         Write("~set1.tmp", planted);
         Write("evil.kwy", planted);
         WriteJournal({Rename("~set1.tmp", "set1.kwy"), Rename("evil.kwy", "set1.kwy")});
       }},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.name);
    if (c.needsSuperuser && ::geteuid() != 0)
      continue; // only the superuser plants files as another user
    Prepare(QString::number(i));
    c.plant();
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::System |
                                                      QDir::Hidden | QDir::NoDotAndDotDot);
    const auto opened = Open();
    if (c.takesEffect) {
      EXPECT_EQ(ReadWholeFile(Document()), planted);
      EXPECT_FALSE(QFileInfo::exists(Path("~set1.journal")));
      continue;
    }
    // Ignored, and left alone: the document opens as it was saved.
    EXPECT_EQ(ReadWholeFile(QFileInfo(Document()).canonicalFilePath()), saved);
    EXPECT_EQ(DocumentBytes(*opened), saved);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                     QDir::NoDotAndDotDot),
              before);
  }
}

TEST_F(InterruptedSaveTest, PlantedJournalCannotDeleteAFileOutsideTheDocumentsZoomFiles) {
  // The first case deletes one of the document's zoom files, as a save may;
  // the others name a file that no save of this document deletes.
  const struct {
    const char *final;
    const char *victim; // the file that must stay
    bool takesEffect;
  } cases[] = {
      {"set1-00-01.fz2", "set1-00-01.fz2", true},
      {"notes.txt", "notes.txt", false},
      {"set1.kwy", "set1.kwy", false},
      {"other-00-01.fz2", "other-00-01.fz2", false},
      {"set1-00-01.txt", "set1-00-01.txt", false},
      {"sub/set1-00-01.fz2", "sub/set1-00-01.fz2", false},
      {"../set1-00-01.fz2", "../set1-00-01.fz2", false},
      {"..", "../notes.txt", false},
      // "up" leads into another folder, whose parent holds a file of the name.
      {"up/../set1-00-01.fz2", "../elsewhere/set1-00-01.fz2", false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto &c = cases[i];
    SCOPED_TRACE(c.final);
    Prepare(QString::number(i));
    ASSERT_TRUE(QDir().mkpath(root.filePath("elsewhere/inner")));
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere/inner"), Path("up")));
    if (!QFileInfo::exists(Path(c.victim)))
      Write(c.victim, "keep me");
    const QByteArray victim = ReadWholeFile(Path(c.victim));
    WriteJournal({Delete(c.final)});
    const auto opened = Open();
    EXPECT_EQ(QFileInfo::exists(Path(c.victim)), !c.takesEffect);
    if (!c.takesEffect) {
      EXPECT_EQ(ReadWholeFile(Path(c.victim)), victim);
      EXPECT_TRUE(QFileInfo::exists(Path("~set1.journal")));
    }
    EXPECT_EQ(opened->Fleets[0]->Vehicles[1]->ZoomPresent[LayerZoom2], !c.takesEffect);
  }
}

TEST_F(InterruptedSaveTest, TornJournalIsRemovedAndTheOldDocumentOpens) {
  // A journal cut short while it was written: no file at its final name had
  // changed. One whose start names another document is that one's.
  const QByteArray whole = JournalBytes({"set1.kwy", {Rename("~set1.tmp", "set1.kwy")}});
  const struct {
    const char *name;
    QByteArray bytes;
    bool removed;
  } cases[] = {
      {"empty", {}, true},
      {"cut in the signature", whole.first(2), true},
      {"cut after the name", whole.first(whole.size() / 2), true},
      {"cut in the digest", whole.first(whole.size() - 1), true},
      {"another document's",
       JournalBytes({"set1.kwz", {Rename("~set1.tmp", "set1.kwz")}}).first(whole.size() / 2),
       false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto &c = cases[i];
    SCOPED_TRACE(c.name);
    Prepare(QString::number(i));
    Write("~set1.tmp", planted);
    Write("~set1.journal", c.bytes);
    const auto opened = Open();
    EXPECT_EQ(DocumentBytes(*opened), saved);
    EXPECT_EQ(QFileInfo::exists(Path("~set1.journal")), !c.removed);
    EXPECT_EQ(ReadWholeFile(Path("~set1.tmp")), planted);
  }
}

TEST_F(InterruptedSaveTest, JournalUnderAnotherNameIsFound) {
  // The designed name was taken by a link someone planted when the save
  // began, so the journal went under the next name; the link stays.
  Prepare("a");
  Write("victim", "victim");
  ASSERT_TRUE(QFile::link(Path("victim"), Path("~set1.journal")));
  Write("~set1.3.tmp", planted);
  WriteJournal({Rename("~set1.3.tmp", "set1.kwy")}, "~set1.1.journal");
  Open();
  EXPECT_EQ(ReadWholeFile(Document()), planted);
  EXPECT_FALSE(QFileInfo::exists(Path("~set1.1.journal")));
  EXPECT_TRUE(QFileInfo(Path("~set1.journal")).isSymLink());
  EXPECT_EQ(ReadWholeFile(Path("victim")), "victim");
}

TEST_F(InterruptedSaveTest, JournalThatCannotBeCompletedRefusesTheDocument) {
  // A folder stands where the zoom file must go: the journal cannot be
  // completed, so neither a load nor a save goes on with a document that
  // may be part old, part new; both name the journal.
  Prepare("a");
  ByteWriter zoom;
  WriteZoomRecord(zoom, *SampleVehicle(41, true), LayerZoom2);
  Write("~set1-00-01.fz2.tmp", zoom.data());
  Write("~set1.tmp", planted);
  WriteJournal({Rename("~set1-00-01.fz2.tmp", "set1-00-01.fz2"), Rename("~set1.tmp", "set1.kwy")});
  ASSERT_TRUE(QFile::remove(Path("set1-00-01.fz2")));
  ASSERT_TRUE(QDir().mkpath(Path("set1-00-01.fz2/inside")));

  TDocument doc;
  doc.FileName = Document();
  const FileOutcome loaded = LoadDocument(doc);
  EXPECT_FALSE(loaded.ok);
  EXPECT_EQ(loaded.failedPaths, QStringList{Path("~set1.journal")});
  EXPECT_EQ(loaded.status.problem, FileProblem::IsFolder);
  EXPECT_TRUE(doc.Fleets.empty());

  FillSampleDocument(doc);
  doc.Modified = true;
  const FileOutcome savedOutcome = SaveDocument(doc);
  EXPECT_FALSE(savedOutcome.ok);
  EXPECT_EQ(savedOutcome.failedPaths, QStringList{Path("~set1.journal")});
  EXPECT_EQ(ReadWholeFile(Document()), saved);

  // Once the folder is gone, the next open completes the save.
  ASSERT_TRUE(QDir(Path("set1-00-01.fz2")).removeRecursively());
  Open();
  EXPECT_EQ(ReadWholeFile(Document()), planted);
  EXPECT_EQ(ReadWholeFile(Path("set1-00-01.fz2")), zoom.data());
  EXPECT_FALSE(QFileInfo::exists(Path("~set1.journal")));
}

#endif

} // namespace
