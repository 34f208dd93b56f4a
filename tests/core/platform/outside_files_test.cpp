// Files that come from outside cannot hang or exhaust the program: only
// regular files are read, each within the cap of its format, refused from its
// size before a byte of it is read.
#include "core/files/document_file.h"
#include "core/files/file_caps.h"
#include "core/files/zoom_file.h"
#include "core/import/game_file.h"
#include "core/import/game_installation.h"
#include "core/import/single_vehicle_import.h"
#include "core/lang/lang_check.h"
#include "core/lang/lang_file.h"
#include "core/platform/memory.h"
#include "core/platform/regular_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <new>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

// Widened before the shift, because 3 << 30 is 3221225472 and does not fit a 32-bit int.
constexpr qint64 ThreeGigabytes = qint64(3) << 30;

// Every test gets a new temporary folder, which is deleted with its files when the fixture goes.
class OutsideFiles : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  void TearDown() override {
    // The limits outlive the test that sets them, so they are lifted here, where a failed
    // assertion cannot skip it. Zero means no limit.
    SetMemoryCap(0);
    SetMemoryBudget(0);
  }

  QString Path(const QString &name) const { return dir.filePath(name); }

  // A pipe no one writes: a reader that opens it as a file waits for ever.
  void MakePipe(const QString &name) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "no named pipes in the file system here";
#else
    // mkfifo wants the name in the file system's encoding and fails when the name is already
    // taken.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(name)).constData(), 0644), 0);
#endif
  }

  // A file of `size` bytes that takes no room on the disk: zeros after
  // `start`, unless the system fills them in.
  void MakeSparse(const QString &name, qint64 size, const QByteArray &start = {}) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(start), start.size());
    // Growing the file after the write keeps `start` at its beginning. A size below that of
    // `start` would cut it off.
    ASSERT_TRUE(file.resize(size));
  }

  // A game installation with the files the import reads first.
  void MakeInstallation() {
    // The ini file names the text file, so the two names have to match.
    ASSERT_TRUE(fixture::WriteFile(Path("kolp.ini"), "[Sprache]\nDatei=kolp.lnv\n"));
    ASSERT_TRUE(fixture::WriteFile(Path("kolp.lnv"), fixture::Utf16Text({"1", "text"})));
    ASSERT_TRUE(fixture::WriteFile(Path("kolp.fzg"), fixture::Catalogue({})));
  }

  QTemporaryDir dir;
};

TEST_F(OutsideFiles, OnlyRegularFilesWithinTheCapAreRead) {
  ASSERT_TRUE(fixture::WriteFile(Path("ten"), QByteArray(10, 'x')));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  struct Case {
    const char *name;
    QString path;
    qint64 cap;
    FileProblem problem;
  };
  // The cap is inclusive: 10 bytes pass at 11 and at 10, and are refused at 9.
  const Case cases[] = {
      {"below the cap", Path("ten"), 11, FileProblem::None},
      {"at the cap", Path("ten"), 10, FileProblem::None},
      {"one byte over the cap", Path("ten"), 9, FileProblem::TooLarge},
      {"missing", Path("missing"), 100, FileProblem::NoSuchFile},
      {"a folder", Path("folder"), 100, FileProblem::IsFolder},
#ifndef Q_OS_WIN
      {"a device that never ends", QStringLiteral("/dev/zero"), 100, FileProblem::NotRegularFile},
#endif
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const FileBytes read = ReadRegularFile(c.path, c.cap);
    EXPECT_EQ(read.problem, c.problem);
    // A refused file must yield no bytes at all, not the part that would fit the cap.
    EXPECT_EQ(read.bytes, c.problem == FileProblem::None ? QByteArray(10, 'x') : QByteArray());
  }
}

TEST_F(OutsideFiles, LinksAreFollowedToWhatTheyNameAndJudgedByIt) {
  MakePipe("pipe");
  ASSERT_TRUE(fixture::WriteFile(Path("file"), "bytes"));
  ASSERT_TRUE(QFile::link(Path("file"), Path("to file")));
  ASSERT_TRUE(QFile::link(Path("pipe"), Path("to pipe")));
  const Watchdog watchdog("reading a link to a pipe");
  EXPECT_EQ(ReadRegularFile(Path("to file"), 100).bytes, "bytes");
  // The link itself is not the reason for the refusal, as the one to a plain file was read; what
  // counts is the kind of file at its end.
  EXPECT_EQ(ReadRegularFile(Path("to pipe"), 100).problem, FileProblem::NotRegularFile);
}

TEST_F(OutsideFiles, EveryReaderRefusesAPipeAtOnce) {
  // Each case lays a pipe under the name one reader opens and says whether
  // that reader refused it. Were a pipe opened as a file, the read would
  // wait for a writer for ever; the watchdog fails the run instead.
  struct Case {
    const char *pipe;
    std::function<bool()> refused;
  };
  MakeInstallation();
  // Built by a lambda that is called at once: the pointers cannot be copied out of an initializer
  // list, and this way the list can still be const.
  const auto vehicles = [] {
    std::vector<std::unique_ptr<TVehicle>> list;
    list.push_back(SampleVehicle(1));
    list.back()->Number = 0;
    return list;
  }();
  const Case cases[] = {
      {"set1.kwy",
       [&] {
         TDocument doc;
         doc.FileName = Path("set1.kwy");
         const FileOutcome outcome = LoadDocument(doc);
         // The problem is checked as well as the failure, since a document could also fail to load
         // for what it contains.
         return !outcome.ok && outcome.status.problem == FileProblem::NotRegularFile;
       }},
      {"z.fz2",
       [&] {
         TVehicle v;
         return ReadZoomFile(v, Path("z.fz2"), LayerZoom2) == ZoomReadResult::CannotOpen;
       }},
      {"kwy31b0.lng",
       [&] { return ReadLangFile(Path("kwy31b0.lng")).status == LangFileStatus::CannotRead; }},
      {"check.lng", [&] { return !CheckLangFile(Path("check.lng")).problems.isEmpty(); }},
      {"kolp.ini",
       [&] {
         return ChooseGameTextFile(dir.path() + '/').iniProblem == FileProblem::NotRegularFile;
       }},
      {"kolp.lnv", [&] { return !LoadGameTexts(dir.path() + '/', "kolp.lnv").ok; }},
      {"kolp.fzg", [&] { return !LoadSets(dir.path() + '/', {}, 1).ok; }},
      {"kolp.fz2",
       [&] { return !LoadStandardZoom(dir.path() + '/', 5000, LayerZoom2, vehicles).ok; }},
      {"kolp.fz4",
       [&] { return !LoadStandardZoom(dir.path() + '/', 5000, LayerZoom4, vehicles).ok; }},
      {"old.ufg",
       [&] {
         // The companion is made readable, so the failure can only come from the graphics file. It
         // has another name than the pipe, which is already in place when this runs.
         EXPECT_TRUE(fixture::WriteFile(Path("old.uzz"), "companion"));
         return ImportSingleVehicleFiles(Path("old.ufg")).failure ==
                ImportFailure::GraphicsUnreadable;
       }},
      {"new.uzz",
       [&] {
         // Here the graphics file can be read, so the import gets as far as the companion.
         EXPECT_TRUE(fixture::WriteFile(Path("new.ufg"), "graphics"));
         return ImportSingleVehicleFiles(Path("new.ufg")).failure ==
                ImportFailure::CompanionUnreadable;
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pipe);
    // MakeInstallation has already put regular files under some of these names, and a pipe cannot
    // be made over them. Pipes from earlier cases stay where they are, so a new case must not rely
    // on a file that an earlier one replaced.
    QFile::remove(Path(c.pipe));
    MakePipe(c.pipe);
    // Made anew for every case, so it guards one reader at a time and goes when the round ends.
    const Watchdog watchdog(c.pipe);
    EXPECT_TRUE(c.refused());
  }
}

TEST_F(OutsideFiles, DeviceAsDocumentIsRefusedUnread) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "no /dev/zero here";
#else
  const Watchdog watchdog("reading /dev/zero as a document");
  TDocument doc;
  doc.FileName = QStringLiteral("/dev/zero");
  const FileOutcome outcome = LoadDocument(doc);
  EXPECT_FALSE(outcome.ok);
  // A device reports a size of 0, which is within any cap. The refusal therefore has to come from
  // the kind of file and not from its size.
  EXPECT_EQ(outcome.status.problem, FileProblem::NotRegularFile);
#endif
}

TEST_F(OutsideFiles, OversizeFilesAreRefusedBeforeReading) {
  // Sparse files of 3 GB, while the program may take no more than 64 MB:
  // reading one would fail for memory, so a refusal for its size shows that
  // nothing was read.
  SetMemoryCap(64 << 20);
  TDocument valid;
  FillSampleDocument(valid);
  MakeSparse("big.kwy", ThreeGigabytes);
  // A valid document at the start must not get the file past the check of its size.
  MakeSparse("valid then zeros.kwy", qint64(2) << 30, DocumentBytes(valid));
  MakeSparse("big.lng", ThreeGigabytes);
  MakeSparse("big.fzg", ThreeGigabytes);
  for (const char *name : {"big.kwy", "valid then zeros.kwy"}) {
    SCOPED_TRACE(name);
    TDocument doc;
    doc.FileName = Path(name);
    const FileOutcome outcome = LoadDocument(doc);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.status.problem, FileProblem::TooLarge);
  }
  EXPECT_EQ(ReadLangFile(Path("big.lng")).status, LangFileStatus::TooLarge);
  // This reader takes its cap from the caller, while the two above are called without one and
  // apply their own.
  EXPECT_EQ(ReadGameFile(Path("big.fzg"), MaxGameArchiveBytes).problem, FileProblem::TooLarge);
}

TEST_F(OutsideFiles, OversizeZoomFileLeavesItsLayerOutAndIsNamed) {
  TDocument doc;
  doc.FileName = Path("set1.kwy");
  doc.Fleets.push_back(std::make_unique<TFleet>());
  doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1, true, true));
  ASSERT_TRUE(SaveDocument(doc).ok);
  // The two zeros are the places of the fleet and the vehicle, which together with the extension
  // give the set1-00-00.fz4 written below.
  const QString zoom4 = ZoomBaseName(doc.FileName, 0, 0) + ZoomExtension(LayerZoom4);
  // Read before the file is removed, because the oversize file has to begin with the genuine
  // record.
  const QByteArray record = ReadWholeFile(zoom4);
  ASSERT_TRUE(QFile::remove(zoom4));
  MakeSparse("set1-00-00.fz4", ThreeGigabytes, record); // a whole record, then zeros

  // Set only now, so that the limit applies to the load and not to the save that prepared the
  // files.
  SetMemoryCap(64 << 20);
  TDocument back;
  back.FileName = doc.FileName;
  const FileOutcome outcome = LoadDocument(back);
  // An unreadable zoom file does not fail the load; it is listed in the outcome and the document
  // opens without that layer.
  ASSERT_TRUE(outcome.ok);
  ASSERT_EQ(outcome.unreadableZoomFiles.size(), 1u);
  EXPECT_EQ(outcome.unreadableZoomFiles[0].path, zoom4);
  EXPECT_EQ(outcome.unreadableZoomFiles[0].result, ZoomReadResult::CannotOpen);
  const TVehicle &v = *back.Fleets[0]->Vehicles[0];
  // The other layer of the same vehicle has a file of its own and must still arrive.
  EXPECT_TRUE(v.ZoomPresent[LayerZoom2]);
  EXPECT_FALSE(v.ZoomPresent[LayerZoom4]);
}

TEST_F(OutsideFiles, GameFileTheMemoryCannotHoldEndsTheImportAsOutOfMemory) {
  // 8 MB is within the cap for archives but eight times the 1 MB that either case allows, so
  // memory is the only thing that can stop the read.
  ASSERT_TRUE(fixture::WriteFile(Path("kolp.fzg"), QByteArray(8 << 20, '\0')));
  struct Case {
    const char *name;
    std::uint64_t cap, budget;
  };
  // Each case sets one limit and leaves the other at 0, so either has to be enough by itself.
  for (const Case &c :
       {Case{"little memory free", 1 << 20, 0}, Case{"a small budget", 0, 1 << 20}}) {
    SCOPED_TRACE(c.name);
    SetMemoryCap(c.cap);
    SetMemoryBudget(c.budget);
    EXPECT_THROW(ReadGameFile(Path("kolp.fzg"), MaxGameArchiveBytes), std::bad_alloc);
    // The exception has to pass through the import as well; turned into an ordinary failed result,
    // the lack of memory would look like a bad file.
    EXPECT_THROW(LoadSets(dir.path() + '/', {}, 1), std::bad_alloc);
  }
}

} // namespace
