// A recovery copy reads back as the document the editor held, and a copy
// that is not whole, or not one of this program's, is refused with the
// reason and left as it is.
#include "core/files/document_file.h"
#include "core/io/byte_writer.h"
#include "core/recovery/recovery_copy.h"
#include "core/recovery/recovery_snapshot.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

// Each test starts from a document saved under docs, loaded into live and then edited without
// saving, so a copy must hold more than the files on disk do. Write puts the copy into folder,
// Corrupt damages one of its files, and the tests read it back.
class RecoveryCopyTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("docs"));
    TDocument saved;
    saved.FileName = dir.filePath("docs/set1.kwy");
    FillSampleDocument(saved);
    ASSERT_TRUE(SaveDocument(saved).ok);
    // Loading gives live the zoom file lists and file positions that are later compared with the
    // copy's.
    live.FileName = saved.FileName;
    ASSERT_TRUE(LoadDocument(live).ok);
    // An edited zoom layer, a deleted vehicle whose zoom file the document
    // still knows, a new vehicle.
    live.Fleets[0]->Vehicles[0]->ViewBuffer(0, LayerZoom2).At(5, 20) = 0x00FF00FF;
    live.Fleets[0]->Vehicles[0]->ZoomModified[LayerZoom2] = true;
    live.Fleets[1]->Vehicles.erase(live.Fleets[1]->Vehicles.begin());
    live.Fleets[1]->Vehicles.push_back(SampleVehicle(9, false, true));
    live.Modified = true;
    // Nothing from recovery down exists yet; writing the copy has to make all three levels.
    folder = dir.filePath("recovery/session/1");
  }

  // Writes one copy of live as the given generation, with the present state of the document's own
  // file noted in the manifest.
  CopyWrite Write(std::uint32_t generation, const QString &infoText = "shown\r\ntext") {
    SnapshotBuilder builder(live, infoText);
    // With the latest possible time as its deadline, one step gathers everything, so Take has a
    // whole snapshot to hand over.
    builder.Step(RecoveryClock::time_point::max());
    return WriteRecoveryCopy(folder, *builder.Take(),
                             {generation, 1'700'000'000'123, DiskFactsOf(live.FileName)});
  }

  // Reads a file of the copy, lets change alter its bytes and writes it back. A failed ASSERT here
  // only leaves this helper; the calling test goes on.
  void Corrupt(const QString &name, const std::function<void(QByteArray &)> &change) {
    QByteArray bytes = ReadWholeFile(QDir(folder).filePath(name));
    change(bytes);
    ASSERT_TRUE(fixture::WriteFile(QDir(folder).filePath(name), bytes));
  }

  QTemporaryDir dir;
  TDocument live;
  QString folder;
};

} // namespace

TEST_F(RecoveryCopyTest, ReadsBackAsTheDocumentTheEditorHeld) {
  const auto documentFiles = FolderContents(dir.filePath("docs"));
  ASSERT_EQ(Write(4).problem, FileProblem::None);
  // The document's own files are untouched.
  EXPECT_EQ(FolderContents(dir.filePath("docs")), documentFiles);

  const CopyRead read = ReadRecoveryCopy(folder);
  // A refusal converts to true when there is none, so this passes on success.
  ASSERT_TRUE(read.refusal);
  ASSERT_TRUE(read.document);
  const TDocument &doc = *read.document;
  // The copy was written with this as the shown text; live needs it too before the two are
  // compared byte for byte.
  live.InfoText = "shown\r\ntext";
  EXPECT_TRUE(SavedBytes(doc) == SavedBytes(live));
  EXPECT_EQ(doc.FileName, live.FileName);
  EXPECT_TRUE(doc.Named);
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(doc.InfoText, "shown\r\ntext");
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    EXPECT_EQ(doc.ZoomFileLists[layer], live.ZoomFileLists[layer].Paths());
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f)
    for (std::size_t v = 0; v < doc.Fleets[f]->Vehicles.size(); ++v) {
      const TVehicle &restored = *doc.Fleets[f]->Vehicles[v];
      EXPECT_EQ(restored.ZoomFilePos, live.Fleets[f]->Vehicles[v]->ZoomFilePos);
      // A save writes every zoom layer from the copy.
      for (int layer = 0; layer < ZoomLayerCount; ++layer)
        EXPECT_EQ(restored.ZoomModified[layer], restored.ZoomPresent[layer]);
    }
  EXPECT_EQ(read.manifest.generation, 4u);
  EXPECT_EQ(read.manifest.copyTime, 1'700'000'000'123);
  EXPECT_EQ(read.manifest.disk, DiskFactsOf(live.FileName));
  EXPECT_TRUE(read.manifest.disk.exists);
}

TEST_F(RecoveryCopyTest, UntitledDocumentStaysUntitled) {
  live.FileName = "Untitled03.kwy";
  live.Named = false;
  // A document that was never saved has no zoom files to know of.
  for (PathSet &list : live.ZoomFileLists)
    list.Clear();
  ASSERT_EQ(Write(1).problem, FileProblem::None);
  const CopyRead read = ReadRecoveryCopy(folder);
  ASSERT_TRUE(read.document);
  EXPECT_EQ(read.document->FileName, "Untitled03.kwy");
  EXPECT_FALSE(read.document->Named);
}

TEST_F(RecoveryCopyTest, NextCopyReplacesTheOneBefore) {
  ASSERT_EQ(Write(1).problem, FileProblem::None);
  const auto first = FolderContents(folder);
  live.Fleets[0]->Name = "renamed";
  ASSERT_EQ(Write(2).problem, FileProblem::None);
  const auto second = FolderContents(folder);
  // Nothing of the first copy is left but what the second needs.
  EXPECT_EQ(second.size(), first.size());
  // The data files carry their generation in their names, so a file left from the first copy would
  // contain "-1". The second generation must not begin with 1 itself, or its own names would
  // match.
  for (const auto &[name, bytes] : second)
    EXPECT_FALSE(name.contains("-1")) << name.toStdString();
  const CopyRead read = ReadRecoveryCopy(folder);
  ASSERT_TRUE(read.document);
  EXPECT_EQ(read.document->Fleets[0]->Name, "renamed");
  EXPECT_EQ(read.manifest.generation, 2u);
}

TEST_F(RecoveryCopyTest, FilesAndFoldersArePrivate) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "file modes of POSIX systems";
#else
  // Without a mask, a file the process makes for anyone could be read by all.
  const mode_t mask = ::umask(0);
  // The mask belongs to the whole process, so the result is checked only once the mask is back: a
  // failed ASSERT leaves the test at once.
  const CopyWrite written = Write(1);
  ::umask(mask);
  ASSERT_EQ(written.problem, FileProblem::None);
  for (const QString &path : {dir.filePath("recovery"), dir.filePath("recovery/session"), folder}) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // 07777 drops the file type from st_mode and keeps the permission and special bits, so an
    // exact 0700 shows that group and others have no access.
    EXPECT_EQ(st.st_mode & 07777, mode_t(0700)) << path.toStdString();
  }
  for (const auto &[name, bytes] : FolderContents(folder)) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600)) << name.toStdString();
  }
  // A second copy replaces the manifest, which stays private.
  ::umask(0);
  ASSERT_EQ(Write(2).problem, FileProblem::None);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(QDir(folder).filePath("manifest")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
#endif
}

TEST_F(RecoveryCopyTest, DamagedOrForeignCopyIsRefusedWithTheReasonAndLeftAlone) {
  ASSERT_EQ(Write(1).problem, FileProblem::None);
  const auto whole = FolderContents(folder);
  const QString manifest = QDir(folder).filePath("manifest");
  const auto names = [&] {
    QStringList list;
    for (const auto &[name, bytes] : whole)
      list << name;
    return list;
  }();
  const QString documentName = names.filter("document-").value(0);
  const QString zoomName = names.filter(".fz4").value(0);
  ASSERT_FALSE(documentName.isEmpty());
  ASSERT_FALSE(zoomName.isEmpty());
  // The version follows the signature, at byte 18. In the case cut to 22 bytes the next field
  // begins at 20 with only two bytes left, hence the offset of 20 expected there.
  const qsizetype signatureSize = 18;

  // The bit flipped in the document file leaves its size alone, so only a check of the content can
  // notice it.
  const struct {
    const char *what;
    std::function<void()> damage;
    CopyProblem problem;
    QString file;
    // -1 means that the refusal gives no offset; -2 stands, in this table only, for any offset
    // above 0.
    qsizetype offset = -1;
  } cases[] = {
      {"no manifest", [&] { QFile::remove(manifest); }, CopyProblem::NoManifest, {}},
      {"another program's file",
       [&] { Corrupt("manifest", [](QByteArray &b) { b.replace(0, 3, "PNG"); }); },
       CopyProblem::Foreign,
       {}},
      {"a newer version",
       [&] { Corrupt("manifest", [](QByteArray &b) { b[signatureSize] = char(2); }); },
       CopyProblem::NewerVersion,
       {}},
      {"cut short",
       [&] { Corrupt("manifest", [](QByteArray &b) { b.truncate(signatureSize + 4); }); },
       CopyProblem::Damaged,
       {},
       signatureSize + 2},
      {"bytes after its end",
       [&] { Corrupt("manifest", [](QByteArray &b) { b.append('x'); }); },
       CopyProblem::Damaged,
       {},
       -2},
      {"a file name that leads out of the folder",
       [&] {
         Corrupt("manifest", [&](QByteArray &b) {
           const QByteArray name(reinterpret_cast<const char *>(documentName.utf16()),
                                 documentName.size() * 2);
           // The first three characters give way to "../", so the manifest keeps its length and
           // layout and the name alone is wrong. Names are held as UTF-16, so the replacement
           // works on those bytes.
           const QString outside = "../" + documentName.mid(3);
           b.replace(name, QByteArray(reinterpret_cast<const char *>(outside.utf16()),
                                      outside.size() * 2));
         });
       },
       CopyProblem::Damaged,
       {},
       -2},
      {"a zoom record missing", [&] { QFile::remove(QDir(folder).filePath(zoomName)); },
       CopyProblem::FileDamaged, zoomName},
      {"a changed byte in the document file",
       [&] { Corrupt(documentName, [](QByteArray &b) { b[b.size() / 2] ^= 0x10; }); },
       CopyProblem::FileDamaged, documentName},
      {"a manifest that is a folder",
       [&] {
         // A manifest that exists but cannot be read as a file is its own problem, apart from a
         // missing one.
         QFile::remove(manifest);
         QDir(folder).mkdir("manifest");
       },
       CopyProblem::Unreadable, "manifest"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the whole copy.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto &[name, bytes] : whole)
      ASSERT_TRUE(fixture::WriteFile(QDir(folder).filePath(name), bytes));
    c.damage();
    // Taken after the damage, to show at the end that neither the read nor the listing's check
    // repaired or removed anything.
    const auto damaged = FolderContents(folder);

    const CopyRead read = ReadRecoveryCopy(folder);
    EXPECT_FALSE(read.document);
    EXPECT_EQ(read.refusal.problem, c.problem);
    EXPECT_EQ(read.refusal.file, c.file);
    if (c.offset == -2)
      EXPECT_GT(read.refusal.offset, 0);
    else
      EXPECT_EQ(read.refusal.offset, c.offset);
    // The check of the listing refuses what the read refuses.
    if (const ManifestRead listed = ReadRecoveryManifest(folder); listed.refusal)
      EXPECT_EQ(CheckRecoveryFiles(folder, listed.manifest).problem, c.problem);
    else
      EXPECT_EQ(listed.refusal.problem, c.problem);
    EXPECT_EQ(FolderContents(folder), damaged);
  }
}

TEST_F(RecoveryCopyTest, RemovalTakesTheCopysFilesAndNothingElse) {
  ASSERT_EQ(Write(1).problem, FileProblem::None);
  EXPECT_TRUE(RemoveRecoveryCopy(folder));
  EXPECT_FALSE(QFileInfo::exists(folder));

  ASSERT_EQ(Write(2).problem, FileProblem::None);
  ASSERT_TRUE(fixture::WriteFile(QDir(folder).filePath("notes.txt"), "mine"));
  // The copy's own files are deleted all the same; false reports that the folder stays because of
  // the foreign file.
  EXPECT_FALSE(RemoveRecoveryCopy(folder));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"notes.txt"});
}

TEST(RecoveryManifest, ReadsBackWhatItWroteAndRefusesRecordsThatDoNotFillTheirFile) {
  RecoveryManifest whole;
  whole.generation = 12;
  whole.copyTime = 1'700'000'000'000;
  whole.named = true;
  whole.fileName = "/docs/set1.kwy";
  whole.disk = {true, 1234, 1'600'000'000'000};
  whole.infoText = "text\r\nÄ";
  whole.zoomFileLists = {QStringList{"/docs/set1-00-00.fz4"}, QStringList{}};
  whole.document = CopyFileOf("document-12.kwy", "doc");
  // The ten bytes of the first zoom file are shared out without a gap: vehicle 0 has 0 to 3,
  // vehicle 2 has 4 to 9, vehicle 1 has no record. The second file is empty and no record points
  // into it.
  whole.zoom = {CopyFileOf("zoom-12.fz4", "0123456789"), CopyFileOf("zoom-12.fz2", "")};
  whole.vehicles.resize(3);
  whole.vehicles[0].zoom[LayerZoom4] = RecordSpan{0, 4};
  whole.vehicles[0].zoomFilePos[LayerZoom4] = {0, 0};
  whole.vehicles[2].zoom[LayerZoom4] = RecordSpan{4, 6};
  const ManifestRead read = ParseManifest(ManifestBytes(whole));
  ASSERT_TRUE(read.refusal);
  EXPECT_EQ(read.manifest, whole);

  const struct {
    const char *what;
    std::function<void(RecoveryManifest &)> change;
  } cases[] = {
      {"a gap between records",
       [](RecoveryManifest &m) {
         // Ends at 10 as it should, but byte 4 belongs to no record.
         m.vehicles[2].zoom[0] = {5, 5};
       }},
      {"records that overlap",
       [](RecoveryManifest &m) {
         // Ends at 10 too, but byte 3 belongs to both records.
         m.vehicles[2].zoom[0] = {3, 7};
       }},
      {"records out of their order",
       [](RecoveryManifest &m) { std::swap(m.vehicles[0].zoom[0], m.vehicles[2].zoom[0]); }},
      {"the file longer than its records", [](RecoveryManifest &m) { m.zoom[0].size = 11; }},
      {"a record past the file's end", [](RecoveryManifest &m) { m.zoom[0].size = 8; }},
      {"a name in another folder", [](RecoveryManifest &m) { m.document.name = "../x.kwy"; }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    RecoveryManifest changed = whole;
    c.change(changed);
    // The changed manifest is written out anew, so its layout is intact and the parser has to find
    // the contradiction in the values: a file size of 11 leaves byte 10 uncovered, while a size of
    // 8 ends before 4 + 6 = 10.
    const ManifestRead refused = ParseManifest(ManifestBytes(changed));
    EXPECT_EQ(refused.refusal.problem, CopyProblem::Damaged);
    EXPECT_GT(refused.refusal.offset, 0);
  }
}
