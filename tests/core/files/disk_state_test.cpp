/*
 * Checks which changes to a saved document's files count as made from outside, and what keeping
 * the open version does to its zoom layers. Each test starts from a saved document with two
 * vehicles. One takes a DiskState, changes a single file behind the document's back and compares
 * the state with the disk; the other passes paths to KeepOwnVersion and reads the ZoomModified
 * flags.
 */
#include "core/files/disk_state.h"
#include "core/files/zoom_file.h"
#include "core/save/document_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace kwy;
using namespace kwy::test;

namespace {

class DiskStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    doc.FileName = dir.filePath("set.kwy");
    doc.Fleets.push_back(std::make_unique<TFleet>());
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1, true));
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(2, true));
    ASSERT_TRUE(SaveDocument(doc).ok);
  }
  QString Zoom2(int vehicle) const {
    // The index is the position in fleet 0, so Zoom2(1) is the file of the second vehicle.
    return ZoomBaseName(doc.FileName, 0, vehicle) + ZoomExtension(LayerZoom2);
  }

  QTemporaryDir dir;
  TDocument doc;
};

} // namespace

TEST_F(DiskStateTest, ChangesByAnotherProgramAreThoseOfIdentitySizeOrTime) {
  const struct {
    const char *id;
    std::function<void(const QString &path)> change;
    bool changed;
  } cases[] = {
      {"untouched", [](const QString &) {}, false},
      {"read", [](const QString &path) { ReadWholeFile(path); }, false},
      {"replaced by the same bytes",
       [](const QString &path) {
         // Read first, since the remove takes the only copy; size and content then match and the
         // file itself is new.
         const QByteArray bytes = ReadWholeFile(path);
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(fixture::WriteFile(path, bytes));
       },
       true},
      {"grown in place",
       [](const QString &path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write("+");
       },
       true},
      {"the same size, written at another time",
       [](const QString &path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         // A fixed time far in the past cannot coincide with that of the save, however coarse the
         // clock of the file system.
         ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000),
                                      QFileDevice::FileModificationTime));
       },
       true},
      // A file that went is written again by the next save: nothing is
      // written over.
      {"removed", [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }, false},
  };
  for (const auto &c : cases) {
    for (const bool zoomFile : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.id << (zoomFile ? ", zoom file" : ", document"));
      ASSERT_TRUE(SaveDocumentAs(doc, doc.FileName).ok); // everything as it was
      const DiskState known = TakeDiskState(doc);
      // The document and a zoom file for each of the two vehicles.
      ASSERT_EQ(known.files.size(), 3u);
      const QString path = zoomFile ? Zoom2(1) : doc.FileName;
      c.change(path);
      EXPECT_EQ(ChangedOnDisk(known), c.changed ? QStringList{path} : QStringList{});
    }
  }
  // An untitled document has no files to look at.
  TDocument untitled;
  untitled.FileName = "Untitled01.kwy";
  EXPECT_TRUE(TakeDiskState(untitled).files.empty());
}

TEST_F(DiskStateTest, KeepingThisVersionMarksTheLayersOfTheChangedZoomFiles) {
  // Zoom2(1) belongs to the second vehicle, so the first stays unmarked; the last path matches no
  // vehicle of the document.
  KeepOwnVersion(doc, {doc.FileName, Zoom2(1), dir.filePath("other-00-00.fz2")});
  EXPECT_FALSE(doc.Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom2]);
  EXPECT_TRUE(doc.Fleets[0]->Vehicles[1]->ZoomModified[LayerZoom2]);
}
