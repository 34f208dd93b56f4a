// Saves that fail part way. Whatever goes wrong, every file on disk is the one
// that was there before or the whole new version, never a mix or a part; the
// user is told the path that failed; the document keeps its unsaved mark and
// the next save, once the fault is gone, writes everything.
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/save/temporary_names.h"

#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

using namespace kwy;

namespace {

using Files = std::map<QString, QByteArray>;

QByteArray Bytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below `root`, by its path relative to it.
Files Snapshot(const QString &root) {
  Files files;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QDir(root).relativeFilePath(path)] = Bytes(path);
  }
  return files;
}

void Paint(TVehicle &v, int layer, int seed) {
  for (int view = 0; view < ViewCount; ++view) {
    const ViewPixels b = v.ViewBuffer(view, layer);
    const ViewSize e = v.ViewExtent(view, layer);
    const int top = ViewIsBottomAligned(view) ? b.height - e.height : 0;
    for (int y = 0; y < e.height; ++y)
      for (int x = 0; x < e.width; ++x)
        b.At(x, top + y) = PixelWord(0x00010203u * std::uint32_t(x + 7 * y + seed) % 0x00FFFFFFu);
  }
}

class SaveFaults : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("data"));
    doc.FileName = Folder() + "/set1.kwy";
    auto fleet = std::make_unique<TFleet>();
    fleet->Name = "Fleet";
    for (int i = 0; i < 2; ++i) {
      auto v = std::make_unique<TVehicle>();
      v->Info[0] = QString("Vehicle %1").arg(i);
      Paint(*v, LayerNormal, i);
      fleet->Vehicles.push_back(std::move(v));
    }
    TVehicle &zoomed = *fleet->Vehicles[0];
    for (const int layer : {LayerZoom2, LayerZoom4}) {
      zoomed.CreateLayer(layer, LayerFill::ScaledUp);
      Paint(zoomed, layer, layer);
    }
    doc.Fleets.push_back(std::move(fleet));
    doc.Modified = true;
    ASSERT_TRUE(SaveDocument(doc).ok);

    // An edit in the normal layer and in zoom 2: the next save writes the
    // document file and the zoom 2 file, and leaves the zoom 4 file alone.
    zoomed.ViewBuffer(0, LayerNormal).At(0, 13) = 0x00ABCDEF;
    zoomed.ViewBuffer(0, LayerZoom2).At(0, 27) = 0x00ABCDEF;
    zoomed.ZoomModified[LayerZoom2] = true;
    doc.Modified = true;
    newDocument = DocumentBytes(doc);
    ByteWriter zoom;
    WriteZoomRecord(zoom, zoomed, LayerZoom2);
    newZoom2 = zoom.Take();
  }

  QString Folder() const { return root.path() + "/data"; }
  QString ZoomPath(int layer) const {
    return ZoomBaseName(doc.FileName, 0, 0) + ZoomExtension(layer);
  }
  // A folder, not empty, standing where a file must go.
  void Obstruct(const QString &path) {
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path + "/in the way"));
  }

  // Checks the state after a failed save against the files before it.
  void ExpectNothingLost(const Files &before, const FileOutcome &outcome,
                         const QStringList &failedPaths) {
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failedPaths, failedPaths);
    EXPECT_TRUE(doc.Modified);
    const Files after = Snapshot(root.path());
    for (const auto &[name, bytes] : before)
      EXPECT_TRUE(after.count(name)) << qPrintable(name) << " is gone";
    for (const auto &[name, bytes] : after) {
      const bool old = before.count(name) && before.at(name) == bytes;
      EXPECT_TRUE(old || bytes == newDocument || bytes == newZoom2)
          << qPrintable(name) << " is neither the old file nor a whole new one";
    }
  }

  // Once the fault is gone, the next save writes what the failed one could not.
  void ExpectNextSaveComplete(const QByteArray &oldZoom4) {
    const FileOutcome outcome = SaveDocument(doc);
    EXPECT_TRUE(outcome.ok) << qPrintable(outcome.failedPaths.join(", "));
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(Bytes(doc.FileName), newDocument);
    EXPECT_EQ(Bytes(ZoomPath(LayerZoom2)), newZoom2);
    EXPECT_EQ(Bytes(ZoomPath(LayerZoom4)), oldZoom4);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).size(), 3);
  }

  QTemporaryDir root;
  TDocument doc;
  QByteArray newDocument;
  QByteArray newZoom2;
};

TEST_F(SaveFaults, ObstaclesInTheWay) {
  // In each case a folder stands where a file must go, and the save fails
  // with that file's path. (A folder at the temporary name is no obstacle:
  // the save writes its temporary file under another name beside it.)
  struct Case {
    const char *name;
    QString obstacle;
  };
  const Case cases[] = {
      {"the document is a folder", doc.FileName},
      {"zoom file cannot be written", ZoomPath(LayerZoom2)},
  };
  const Files saved = Snapshot(root.path());
  const QByteArray oldZoom4 = Bytes(ZoomPath(LayerZoom4));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QDir(Folder()).removeRecursively();
    QDir(root.path()).mkpath("data");
    for (const auto &[name, bytes] : saved) {
      QFile file(root.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QString &failed = c.obstacle;
    Obstruct(failed);
    const Files before = Snapshot(root.path());
    ExpectNothingLost(before, SaveDocument(doc), {failed});
    if (failed == ZoomPath(LayerZoom2)) {
      EXPECT_TRUE(doc.Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom2]);
    }
    QDir(failed).removeRecursively();
    ExpectNextSaveComplete(oldZoom4);
    doc.Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom2] = true;
    doc.Modified = true;
  }
}

TEST_F(SaveFaults, DocumentFolderGone) {
  const QString temporary = TemporaryPath(doc.FileName);
  ASSERT_TRUE(QDir(Folder()).removeRecursively());
  QFile blocker(Folder()); // a file where the folder was
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const Files before = Snapshot(root.path());
  ExpectNothingLost(before, SaveDocument(doc), {temporary});
}

TEST_F(SaveFaults, DiskFillsWhileWriting) {
  ASSERT_GT(newZoom2.size(), newDocument.size() + 2);
  const QByteArray oldZoom4 = Bytes(ZoomPath(LayerZoom4));
  const QString temporary = TemporaryPath(doc.FileName);
  struct Case {
    qsizetype room; // bytes a file can take before the disk is full
    QString failed;
  };
  const Case cases[] = {
      {0, temporary},
      {1, temporary},
      {newDocument.size() / 2, temporary},
      {newDocument.size() - 1, temporary},
      {newDocument.size() + 1, ZoomPath(LayerZoom2)},
      {newZoom2.size() - 1, ZoomPath(LayerZoom2)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.room);
    const Files before = Snapshot(root.path());
    FileOutcome outcome;
    {
      const test::FileSizeLimit full(c.room);
      if (!full.Supported())
        GTEST_SKIP() << "no file size limit on this system";
      outcome = SaveDocument(doc);
    }
    ExpectNothingLost(before, outcome, {c.failed});
  }
  ExpectNextSaveComplete(oldZoom4);
}

} // namespace

namespace {

TEST_F(SaveFaults, FailedRewriteKeepsTheFileItWouldReplace) {
  // The zoom 2 layer was read from a file of the older extension; its new
  // file cannot be written. The old file is the layer's only copy on disk
  // and stays, and so does the document file that finds it.
  const QString older = ZoomBaseName(doc.FileName, 0, 0) + ".fzz";
  ASSERT_TRUE(QFile::rename(ZoomPath(LayerZoom2), older));
  TDocument loaded;
  loaded.FileName = doc.FileName;
  ASSERT_TRUE(LoadDocument(loaded).ok);
  ASSERT_TRUE(loaded.Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom2]);
  const QByteArray oldZoom2 = Bytes(older);
  const QByteArray oldDocument = Bytes(doc.FileName);
  loaded.Modified = true;

  Obstruct(ZoomPath(LayerZoom2));
  const FileOutcome failed = SaveDocument(loaded);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.failedPaths, QStringList{ZoomPath(LayerZoom2)});
  EXPECT_EQ(Bytes(older), oldZoom2);
  EXPECT_EQ(Bytes(doc.FileName), oldDocument);

  QDir(ZoomPath(LayerZoom2)).removeRecursively();
  ASSERT_TRUE(SaveDocument(loaded).ok);
  EXPECT_FALSE(QFileInfo::exists(older));
  TVehicle back;
  back.Length = loaded.Fleets[0]->Vehicles[0]->Length;
  EXPECT_EQ(ReadZoomFile(back, ZoomPath(LayerZoom2), LayerZoom2), ZoomReadResult::Read);
}

} // namespace

namespace {

TEST_F(SaveFaults, SaveAsThatCannotWriteAZoomFileKeepsTheOldNameAndWhatIsLeftToWrite) {
  // Save As writes the zoom files under the new name before the document
  // file; one of them cannot be written, so the document file is not either.
  // The document keeps its old name, and the layer that changed is still to
  // be written under it.
  const QString newName = Folder() + "/set2.kwy";
  const QString blocked = ZoomBaseName(newName, 0, 0) + ZoomExtension(LayerZoom4);
  Obstruct(blocked);
  const FileOutcome failed = SaveDocumentAs(doc, newName);
  EXPECT_FALSE(failed.ok);
  // The box names the zoom file in the way, which the user can move.
  EXPECT_EQ(failed.failedPaths, QStringList{blocked});
  EXPECT_EQ(failed.status.problem, FileProblem::IsFolder);
  EXPECT_EQ(doc.FileName, Folder() + "/set1.kwy");
  EXPECT_FALSE(QFileInfo::exists(newName));
  EXPECT_TRUE(doc.Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom2]);

  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_EQ(Bytes(doc.FileName), newDocument);
  EXPECT_EQ(Bytes(ZoomPath(LayerZoom2)), newZoom2);
}

} // namespace
