// A save that is killed at any step leaves a document that opens as exactly
// the old one or exactly the new one. A child process makes the save and ends
// itself at step N (through the save step hook, as kill -9 would: no cleanup,
// no flush); the test then opens what the disk holds, for every N until a save
// runs to its end.
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/platform/save_steps.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/journal_file.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

#ifndef Q_OS_WIN

constexpr int KilledStatus = 42;
constexpr int SavedStatus = 0;
constexpr int FailedStatus = 1;

// The step at which the child ends itself; counted down by the hook.
int StepsLeft = 0;

void EndAtStep() {
  if (--StepsLeft == 0)
    ::_exit(KilledStatus);
}

// Runs `work` (true when it succeeded) in a child that ends itself at step
// `step` of it; the child's exit status.
int RunInChild(int step, const std::function<bool()> &work) {
  const pid_t child = ::fork();
  if (child == 0) {
    StepsLeft = step;
    SetSaveStepHook(EndAtStep);
    ::_exit(work() ? SavedStatus : FailedStatus);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder's files by name, and for each further name of a file (a hard
// link) the first name it has.
struct Folder {
  std::map<QString, QByteArray> files;
  std::map<QString, QString> linkedTo;
};

Folder Snapshot(const QString &folder) {
  Folder snapshot;
  std::map<std::pair<dev_t, ino_t>, QString> seen;
  for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
    const QString path = QDir(folder).filePath(name);
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    const auto [first, added] = seen.emplace(std::pair(st.st_dev, st.st_ino), name);
    if (added)
      snapshot.files[name] = ReadWholeFile(path);
    else
      snapshot.linkedTo[name] = first->second;
  }
  return snapshot;
}

void Restore(const QString &folder, const Folder &snapshot) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QDir dir(folder);
  for (const auto &[name, bytes] : snapshot.files)
    ASSERT_TRUE(fixture::WriteFile(dir.filePath(name), bytes));
  for (const auto &[name, first] : snapshot.linkedTo)
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath(first)).constData(),
                     QFile::encodeName(dir.filePath(name)).constData()),
              0);
}

std::unique_ptr<TDocument> Load(const QString &path) {
  auto doc = std::make_unique<TDocument>();
  doc->FileName = path;
  const FileOutcome outcome = LoadDocument(*doc);
  EXPECT_TRUE(outcome.ok) << qPrintable(outcome.failedPaths.join(u' '));
  EXPECT_TRUE(outcome.unreadableZoomFiles.empty());
  return doc;
}

// Vehicles of the same length (the seeds' lengths match), so that any
// vehicle reads any other's zoom file.
constexpr int Seeds[] = {1, 21, 41};

// One edit whose save is killed, on a fleet of three sample vehicles with
// both zoom layers.
struct CrashCase {
  const char *id; // the test's name
  const char *name;
  void (*prepare)(const QString &documentPath); // after the first save
  void (*edit)(TDocument &doc);
  // Steps of the whole save: files written under their temporary names, the
  // journal written, its steps, the journal removed.
  int steps;
};

void PrintTo(const CrashCase &c, std::ostream *os) { *os << c.name; }

// The first vehicle's zoom 2 file goes under the older extension.
void OlderZoom2Name(const QString &documentPath) {
  const QString base = ZoomBaseName(documentPath, 0, 0);
  ASSERT_TRUE(QFile::rename(base + ".fz2", base + ".fzz"));
}

// A second name for the document and for the zoom 2 file that the save
// reuses for another vehicle.
void HardLinks(const QString &documentPath) {
  const QDir dir = QFileInfo(documentPath).dir();
  for (const auto &[file, link] :
       {std::pair(documentPath, dir.filePath("copy.kwy")),
        std::pair(ZoomBaseName(documentPath, 0, 1) + ".fz2", dir.filePath("copy.fz2"))})
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
}

// The first vehicle goes, so the others move up a place and their zoom files
// are written under new names; the new first drops its zoom 2 layer and the
// new second's zoom 4 changes.
void RemoveFirst(TDocument &doc) {
  auto &vehicles = doc.Fleets[0]->Vehicles;
  vehicles.erase(vehicles.begin());
  vehicles[0]->FreeLayer(LayerZoom2);
  vehicles[1]->ViewBuffer(0, LayerZoom4).At(3, 50) = 0x00ABCDEF;
  vehicles[1]->ZoomModified[LayerZoom4] = true;
  doc.Modified = true;
}

// The middle vehicle goes: the last one's layers take the names of the
// middle one's, which the old document still reads as the middle one's.
void RemoveMiddle(TDocument &doc) {
  auto &vehicles = doc.Fleets[0]->Vehicles;
  vehicles.erase(vehicles.begin() + 1);
  doc.Modified = true;
}

const CrashCase Cases[] = {
    // The document and three zoom files staged; the journal; three renames,
    // the document's and three deletions; the journal removed.
    {"FirstRemoved", "first vehicle removed", OlderZoom2Name, RemoveFirst,
     1 + 3 + 1 + 3 + 1 + 3 + 1},
    // The document and the last vehicle's two files staged; the journal; two
    // renames, the document's and two deletions; the journal removed.
    {"MiddleRemoved", "middle vehicle removed, its names reused", nullptr, RemoveMiddle,
     1 + 2 + 1 + 2 + 1 + 2 + 1},
    // The same with hard links: the document and the reused zoom 2 file are
    // copied into place, each copy and each removal of its temporary file a
    // step.
    {"MiddleRemovedHardLinked", "middle vehicle removed, hard-linked files", HardLinks,
     RemoveMiddle, 1 + 2 + 1 + 2 + 1 + 2 + 2 + 1},
};

class SaveCrash : public ::testing::TestWithParam<CrashCase> {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    TDocument doc;
    doc.FileName = DocumentPath();
    doc.Fleets.push_back(std::make_unique<TFleet>());
    for (const int seed : Seeds)
      doc.Fleets[0]->Vehicles.push_back(SampleVehicle(seed, true, true));
    ASSERT_TRUE(SaveDocument(doc).ok);
    if (GetParam().prepare)
      GetParam().prepare(DocumentPath());
    saved = Snapshot(dir.path());
    old = Load(DocumentPath());
  }

  QString DocumentPath() const { return dir.filePath("set1.kwy"); }

  // The edit's save, ended at `step`.
  int SaveInChild(int step) {
    auto doc = Load(DocumentPath());
    GetParam().edit(*doc);
    return RunInChild(step, [&] { return SaveDocument(*doc).ok; });
  }

  // An open of the document, ended at step `step` of completing a save cut
  // short.
  int OpenInChild(int step) {
    return RunInChild(step, [&] {
      TDocument doc;
      doc.FileName = DocumentPath();
      return LoadDocument(doc).ok;
    });
  }

  QTemporaryDir dir;
  Folder saved;
  std::unique_ptr<TDocument> old;
};

TEST_P(SaveCrash, EveryStepReopensAsTheOldOrTheNewDocument) {
  SCOPED_TRACE(GetParam().name);
  auto expected = Load(DocumentPath());
  GetParam().edit(*expected);
  int steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    Restore(dir.path(), saved);
    const int status = SaveInChild(step);
    ASSERT_TRUE(status == KilledStatus || status == SavedStatus) << status;
    const auto back = Load(DocumentPath());
    // Every vehicle with every layer it had, pixel for pixel: a zoom file
    // name that both documents use holds the layer of the one that opens.
    if (back->Fleets[0]->Vehicles.size() == old->Fleets[0]->Vehicles.size())
      ExpectSameDocument(*old, *back);
    else
      ExpectSameDocument(*expected, *back);
    if (status == SavedStatus) {
      steps = step - 1;
      ExpectSameDocument(*expected, *back);
      // Every further name of a file shows its new content.
      const QDir folder(dir.path());
      for (const auto &[name, first] : saved.linkedTo)
        EXPECT_EQ(ReadWholeFile(folder.filePath(name)), ReadWholeFile(folder.filePath(first)))
            << qPrintable(name);
      break;
    }
  }
  EXPECT_EQ(steps, GetParam().steps);
  // Nothing of the save is left beside the document.
  for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
    EXPECT_FALSE(name.startsWith(u'~')) << qPrintable(name);
}

TEST_P(SaveCrash, CompletionCutShortIsCompletedByTheNextOpen) {
  // The save ends right after its journal is written; then the open that
  // completes it ends at each of its own steps, and the open after that
  // still finds the new document.
  SCOPED_TRACE(GetParam().name);
  auto expected = Load(DocumentPath());
  GetParam().edit(*expected);
  const QString journal = JournalPath(DocumentPath());
  int journalStep = 1;
  for (;; ++journalStep) {
    Restore(dir.path(), saved);
    ASSERT_EQ(SaveInChild(journalStep), KilledStatus);
    if (QFileInfo::exists(journal))
      break;
  }
  // Only its user may read or change it.
  EXPECT_EQ(QFileInfo(journal).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  const Folder interrupted = Snapshot(dir.path());
  int steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    Restore(dir.path(), interrupted);
    const int status = OpenInChild(step);
    ASSERT_TRUE(status == KilledStatus || status == SavedStatus) << status;
    ExpectSameDocument(*expected, *Load(DocumentPath()));
    EXPECT_FALSE(QFileInfo::exists(journal));
    if (status == SavedStatus) {
      steps = step - 1;
      break;
    }
  }
  // What the save had left: every step after its journal.
  EXPECT_EQ(steps, GetParam().steps - journalStep);
}

INSTANTIATE_TEST_SUITE_P(Edits, SaveCrash, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<CrashCase> &p) {
                           return std::string(p.param.id);
                         });

TEST(SaveAsCrash, EveryStepReopensAsTheDocumentReplacedOrTheOneSaved) {
  // Save As over another document of the folder whose zoom files have the
  // names the saved one's take: what opens under the name is, at every step,
  // exactly the document that was there or exactly the one saved.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath("set2.kwy");
  TDocument replaced;
  replaced.FileName = target;
  replaced.Fleets.push_back(std::make_unique<TFleet>());
  for (const int seed : Seeds)
    replaced.Fleets[0]->Vehicles.push_back(SampleVehicle(seed + 100, true, true));
  ASSERT_TRUE(SaveDocument(replaced).ok);
  TDocument source;
  source.FileName = dir.filePath("set1.kwy");
  source.Fleets.push_back(std::make_unique<TFleet>());
  for (const int seed : {Seeds[0], Seeds[1]})
    source.Fleets[0]->Vehicles.push_back(SampleVehicle(seed, true, true));
  ASSERT_TRUE(SaveDocument(source).ok);
  const Folder saved = Snapshot(dir.path());
  const auto before = Load(target);
  const auto wanted = Load(source.FileName);
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    Restore(dir.path(), saved);
    auto doc = Load(dir.filePath("set1.kwy"));
    const int status = RunInChild(step, [&] { return SaveDocumentAs(*doc, target).ok; });
    ASSERT_TRUE(status == KilledStatus || status == SavedStatus) << status;
    const auto back = Load(target);
    ExpectSameDocument(
        back->Fleets[0]->Vehicles.size() == before->Fleets[0]->Vehicles.size() ? *before : *wanted,
        *back);
    if (status == SavedStatus) {
      ExpectSameDocument(*wanted, *back);
      break;
    }
  }
}

#else

TEST(SaveCrash, EveryStepReopensAsTheOldOrTheNewDocument) {
  GTEST_SKIP() << "the test forks a child process";
}

#endif

} // namespace
