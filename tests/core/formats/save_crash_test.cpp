// A save that is killed at any step leaves a document that opens complete.
// A child process makes the save and ends itself at step N (through the save
// step hook, as kill -9 would: no cleanup, no flush); the test then opens
// what the disk holds, for every N until a save runs to its end.
#include "core/formats/document_file.h"
#include "core/formats/zoom_file.h"
#include "core/io/save_steps.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#ifndef Q_OS_WIN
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

using Files = std::map<QString, QByteArray>;

Files Snapshot(const QString &folder) {
  Files files;
  for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
    files[name] = ReadWholeFile(QDir(folder).filePath(name));
  return files;
}

void Restore(const QString &folder, const Files &files) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  for (const auto &[name, bytes] : files)
    ASSERT_TRUE(fixture::WriteFile(QDir(folder).filePath(name), bytes));
}

std::unique_ptr<TDocument> Load(const QString &path) {
  auto doc = std::make_unique<TDocument>();
  doc->FileName = path;
  const FileOutcome outcome = LoadDocument(*doc);
  EXPECT_TRUE(outcome.ok);
  EXPECT_TRUE(outcome.unreadableZoomFiles.isEmpty());
  return doc;
}

class SaveCrash : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Three vehicles of the same length with both zoom layers; the first's
    // zoom 2 file is under the older extension.
    TDocument doc;
    doc.FileName = documentPath();
    doc.Fleets.push_back(std::make_unique<TFleet>());
    for (const int seed : {1, 21, 41})
      doc.Fleets[0]->Vehicles.push_back(SampleVehicle(seed, true, true));
    ASSERT_TRUE(SaveDocument(doc).ok);
    const QString base = ZoomBaseName(doc.FileName, 0, 0);
    ASSERT_TRUE(QFile::rename(base + ".fz2", base + ".fzz"));
    saved = Snapshot(dir.path());
    old = Load(documentPath());
  }

  QString documentPath() const { return dir.filePath("set1.kwy"); }

  // The edit whose save is killed: the first vehicle goes, so the others
  // move up a place and their zoom files are written under new names; the
  // new first drops its zoom 2 layer and the new second's zoom 4 changes.
  static void Edit(TDocument &doc) {
    auto &vehicles = doc.Fleets[0]->Vehicles;
    vehicles.erase(vehicles.begin());
    vehicles[0]->FreeLayer(LayerZoom2);
    vehicles[1]->ViewBuffer(0, LayerZoom4).at(3, 50) = 0x00ABCDEF;
    vehicles[1]->ZoomModified[LayerZoom4] = true;
    doc.Modified = true;
  }

  // Runs the save in a child that ends itself at step `step`; the child's
  // exit status.
  int SaveInChild(int step) {
    auto doc = Load(documentPath());
    Edit(*doc);
    const pid_t child = ::fork();
    if (child == 0) {
      StepsLeft = step;
      SetSaveStepHook(EndAtStep);
      ::_exit(SaveDocument(*doc).ok ? SavedStatus : FailedStatus);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  QTemporaryDir dir;
  Files saved;
  std::unique_ptr<TDocument> old;
};

TEST_F(SaveCrash, EveryStepLeavesADocumentThatOpensComplete) {
  auto expected = Load(documentPath());
  Edit(*expected);
  int steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    Restore(dir.path(), saved);
    const int status = SaveInChild(step);
    ASSERT_TRUE(status == KilledStatus || status == SavedStatus) << status;
    const auto back = Load(documentPath());
    const auto &vehicles = back->Fleets[0]->Vehicles;
    if (vehicles.size() == old->Fleets[0]->Vehicles.size()) {
      // The old document file: every vehicle as it was, with every zoom
      // layer it had. (A name it shares with the new document may already
      // hold the new layer: the files are replaced one at a time.)
      for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const TVehicle &was = *old->Fleets[0]->Vehicles[i];
        ExpectSameVehicle(was, *vehicles[i], false);
        for (const int layer : {LayerZoom2, LayerZoom4})
          EXPECT_EQ(vehicles[i]->ZoomPresent[layer], was.ZoomPresent[layer]) << i << layer;
      }
    } else {
      // The new document file: every layer it has, from its new file. A
      // file it no longer needs may wait for its deletion.
      ASSERT_EQ(vehicles.size(), expected->Fleets[0]->Vehicles.size());
      for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const TVehicle &want = *expected->Fleets[0]->Vehicles[i];
        ExpectSameVehicle(want, *vehicles[i], false);
        for (const int layer : {LayerZoom2, LayerZoom4})
          if (want.ZoomPresent[layer])
            ExpectSameLayerPixels(want, *vehicles[i], layer);
      }
    }
    if (status == SavedStatus) {
      steps = step - 1;
      ExpectSameDocument(*expected, *back);
      break;
    }
  }
  // Staging the document, two steps for each of three zoom files, replacing
  // the document, and three deletions.
  EXPECT_EQ(steps, 1 + 2 * 3 + 1 + 3);
}

#else

TEST(SaveCrash, EveryStepLeavesADocumentThatOpensComplete) {
  GTEST_SKIP() << "the test forks a child process";
}

#endif

} // namespace
