// A save replaces the file it names and nothing else, and the file keeps what
// makes it that file: its mode, owner and group, the link that leads to it.
// Nobody who can write to the folder can make a save write another file.
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/platform/file_replace.h"
#include "core/platform/save_steps.h"
#include "core/save/document_save.h"
#include "core/save/journal_file.h"
#include "core/save/temporary_names.h"
#include "support/device_node.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

#ifndef Q_OS_WIN
struct stat StatOf(const QString &path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
  return st;
}

mode_t ModeOf(const QString &path) { return StatOf(path).st_mode & 07777; }

void SetMode(const QString &path, mode_t mode) {
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}
#endif

class SaveIdentity : public ::testing::Test {
protected:
  void SetUp() override {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "file modes, owners and links of POSIX systems";
#endif
    ASSERT_TRUE(dir.isValid());
    doc.FileName = Path("set1.kwy");
    doc.Fleets.push_back(std::make_unique<TFleet>());
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1, true));
    ASSERT_TRUE(SaveDocument(doc).ok);
    Change();
  }

  QString Path(const QString &name) const { return dir.filePath(name); }
  QString Zoom2() const { return Path("set1-00-00.fz2"); }

  // An edit in the normal layer and in zoom 2, so that a save writes both.
  void Change() {
    TVehicle &v = *doc.Fleets[0]->Vehicles[0];
    v.ViewBuffer(0, LayerNormal).At(0, 13) = PixelWord(0x00102030u + std::uint32_t(edits));
    v.ViewBuffer(0, LayerZoom2).At(0, 27) = PixelWord(0x00102030u + std::uint32_t(edits));
    v.ZoomModified[LayerZoom2] = true;
    doc.Modified = true;
    ++edits;
  }
  QByteArray Zoom2Bytes() const {
    ByteWriter out;
    WriteZoomRecord(out, *doc.Fleets[0]->Vehicles[0], LayerZoom2);
    return out.Take();
  }

  QTemporaryDir dir;
  TDocument doc;
  int edits = 0;
};

TEST_F(SaveIdentity, PlantedNamesAtTheTemporaryNamesAreLeftAlone) {
  // Someone who may write to the folder plants something at the temporary
  // names a save uses: a link to a file of theirs that the save would
  // otherwise write, a dangling link, a folder. Every one stays as it was,
  // the victim keeps its content, and the save writes the document and its
  // zoom file through names of its own, which it leaves behind no more than
  // the designed ones. (A regular file of this user's under such a name is a
  // save's leftover, which the save removes: leftover_files_test.cpp.)
  ASSERT_TRUE(fixture::WriteFile(Path("victim"), "victim"));
  struct Case {
    const char *name;
    std::function<void(const QString &)> plant;
  };
  const Case cases[] = {
      {"link to another file", [&](const QString &at) { QFile::link(Path("victim"), at); }},
      {"dangling link", [&](const QString &at) { QFile::link(Path("nothing here"), at); }},
      {"folder", [&](const QString &at) { QDir().mkpath(at); }},
  };
  const QStringList temporaries{TemporaryPath(doc.FileName), ZoomTemporaryPath(Zoom2()),
                                OtherTemporaryName(TemporaryPath(doc.FileName), 1),
                                JournalPath(doc.FileName)};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString &at : temporaries)
      c.plant(at);
    const QStringList planted =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_TRUE(SaveDocument(doc).ok);
    EXPECT_EQ(ReadWholeFile(Path("victim")), "victim");
    EXPECT_EQ(ReadWholeFile(doc.FileName), DocumentBytes(doc));
    EXPECT_EQ(ReadWholeFile(Zoom2()), Zoom2Bytes());
    EXPECT_FALSE(QFileInfo(doc.FileName).isSymLink());
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              planted);
    for (const QString &at : temporaries) {
      QFile::remove(at);
      QDir(at).removeRecursively();
    }
    Change();
  }
}

TEST_F(SaveIdentity, ModeIsKept) {
#ifndef Q_OS_WIN
  for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604), mode_t(0660)}) {
    SCOPED_TRACE(mode);
    SetMode(doc.FileName, mode);
    SetMode(Zoom2(), mode);
    ASSERT_TRUE(SaveDocument(doc).ok);
    EXPECT_EQ(ModeOf(doc.FileName), mode);
    EXPECT_EQ(ModeOf(Zoom2()), mode);
    EXPECT_EQ(ReadWholeFile(Zoom2()), Zoom2Bytes());
    Change();
  }
#endif
}

TEST_F(SaveIdentity, OwnerAndGroupAreKeptWhereTheProcessMaySetThem) {
#ifndef Q_OS_WIN
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser gives files to other users";
  for (const QString &file : {doc.FileName, Zoom2()})
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 4321, 4322), 0);
  ASSERT_TRUE(SaveDocument(doc).ok);
  for (const QString &file : {doc.FileName, Zoom2()}) {
    EXPECT_EQ(StatOf(file).st_uid, uid_t(4321)) << qPrintable(file);
    EXPECT_EQ(StatOf(file).st_gid, gid_t(4322)) << qPrintable(file);
  }
  EXPECT_EQ(ReadWholeFile(doc.FileName), DocumentBytes(doc));
#endif
}

TEST_F(SaveIdentity, LinkedDocumentAndZoomFileAreWrittenThroughTheirLinks) {
  // The document's name is a link into another folder, through a second
  // link with a relative target; the zoom file's name a link beside it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
  ASSERT_TRUE(QFile::rename(doc.FileName, Path("real/set1.kwy")));
  ASSERT_TRUE(QFile::link("real/set1.kwy", Path("middle.kwy")));
  ASSERT_TRUE(QFile::link(Path("middle.kwy"), doc.FileName));
  ASSERT_TRUE(QFile::rename(Zoom2(), Path("real/zoom.fz2")));
  ASSERT_TRUE(QFile::link(Path("real/zoom.fz2"), Zoom2()));
#ifndef Q_OS_WIN
  SetMode(Path("real/set1.kwy"), 0600);
#endif
  ASSERT_TRUE(SaveDocument(doc).ok);
  for (const char *link : {"set1.kwy", "middle.kwy", "set1-00-00.fz2"})
    EXPECT_TRUE(QFileInfo(Path(link)).isSymLink()) << link;
  EXPECT_EQ(ReadWholeFile(Path("real/set1.kwy")), DocumentBytes(doc));
  EXPECT_EQ(ReadWholeFile(Path("real/zoom.fz2")), Zoom2Bytes());
#ifndef Q_OS_WIN
  EXPECT_EQ(ModeOf(Path("real/set1.kwy")), mode_t(0600));
#endif
  // The temporary files were made beside the targets, and are gone.
  EXPECT_EQ(QDir(Path("real")).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"set1.kwy", "zoom.fz2"}));
}

TEST_F(SaveIdentity, SomeoneElsesLinkInASharedFolderIsNotFollowed) {
#ifndef Q_OS_WIN
  // In a folder where anyone may add names, another user's link at the
  // document's name leads to a file this user may write: the save refuses
  // it and the file keeps its content. Making a link of another user takes
  // the superuser.
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a link another owner takes the superuser";
  SetMode(dir.path(), 01777);
  const QString victim = Path("victim.kwy");
  ASSERT_TRUE(fixture::WriteFile(victim, "victim"));
  ASSERT_TRUE(QFile::remove(doc.FileName));
  ASSERT_TRUE(QFile::link(victim, doc.FileName));
  ASSERT_EQ(::lchown(QFile::encodeName(doc.FileName).constData(), 4242, 4242), 0);
  const FileOutcome outcome = SaveDocument(doc);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.status.problem, FileProblem::PermissionDenied);
  EXPECT_EQ(ReadWholeFile(victim), "victim");
  EXPECT_TRUE(QFileInfo(doc.FileName).isSymLink());

  // The same link of this user's own is followed.
  ASSERT_EQ(::lchown(QFile::encodeName(doc.FileName).constData(), 0, 0), 0);
  EXPECT_TRUE(SaveDocument(doc).ok);
  EXPECT_EQ(ReadWholeFile(victim), DocumentBytes(doc));
  SetMode(dir.path(), 0700);
#endif
}

TEST_F(SaveIdentity, HardLinksKeepShowingTheFile) {
#ifndef Q_OS_WIN
  // The document and its zoom file have second names; after the save every
  // name shows the new content, and each is still the same file with its
  // mode.
  const QString documentLink = Path("copy.kwy");
  const QString zoomLink = Path("copy.fz2");
  for (const auto &[file, link] :
       {std::pair(doc.FileName, documentLink), std::pair(Zoom2(), zoomLink)}) {
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    SetMode(file, 0640);
  }
  const ino_t documentFile = StatOf(doc.FileName).st_ino;
  const ino_t zoomFile = StatOf(Zoom2()).st_ino;
  ASSERT_TRUE(SaveDocument(doc).ok);
  EXPECT_EQ(ReadWholeFile(doc.FileName), DocumentBytes(doc));
  EXPECT_EQ(ReadWholeFile(documentLink), DocumentBytes(doc));
  EXPECT_EQ(ReadWholeFile(Zoom2()), Zoom2Bytes());
  EXPECT_EQ(ReadWholeFile(zoomLink), Zoom2Bytes());
  EXPECT_EQ(StatOf(doc.FileName).st_ino, documentFile);
  EXPECT_EQ(StatOf(Zoom2()).st_ino, zoomFile);
  EXPECT_EQ(ModeOf(doc.FileName), mode_t(0640));
  EXPECT_EQ(ModeOf(Zoom2()), mode_t(0640));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"copy.fz2", "copy.kwy", "set1-00-00.fz2", "set1.kwy"}));
#endif
}

#ifndef Q_OS_WIN
QString LinkPlantedAt;
QString LinkedVictim;
#endif

TEST_F(SaveIdentity, HardLinkedFileThatCannotBeWrittenInPlaceKeepsTheTemporaryFile) {
#ifndef Q_OS_WIN
  // Between the temporary file's writing and the copy, someone puts a link
  // to a file of theirs at the name: the copy refuses to follow it, the
  // victim keeps its content, and the new content waits, whole, in the
  // temporary file.
  const QString target = Path("sheet.json");
  ASSERT_TRUE(fixture::WriteFile(target, "old"));
  ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                   QFile::encodeName(Path("other name")).constData()),
            0);
  ASSERT_TRUE(fixture::WriteFile(Path("victim"), "victim"));
  LinkPlantedAt = target;
  LinkedVictim = Path("victim");
  SetSaveStepHook([] {
    QFile::remove(LinkPlantedAt);
    QFile::link(LinkedVictim, LinkPlantedAt);
  });
  const ReplaceResult result = WriteReplacing(target, TemporaryPath, "new");
  SetSaveStepHook(nullptr);
  EXPECT_EQ(result.outcome, ReplaceOutcome::ReplaceFailed);
  EXPECT_EQ(result.failedPath, target);
  EXPECT_EQ(ReadWholeFile(Path("victim")), "victim");
  EXPECT_EQ(ReadWholeFile(Path("other name")), "old");
  EXPECT_EQ(ReadWholeFile(TemporaryPath(target)), "new");

  // Without the intruder, every name gets the new content.
  ASSERT_TRUE(QFile::remove(target));
  ASSERT_EQ(::link(QFile::encodeName(Path("other name")).constData(),
                   QFile::encodeName(target).constData()),
            0);
  ASSERT_EQ(WriteReplacing(target, TemporaryPath, "newer").outcome, ReplaceOutcome::Replaced);
  EXPECT_EQ(ReadWholeFile(Path("other name")), "newer");
#endif
}

TEST_F(SaveIdentity, NothingButARegularFileIsReplaced) {
#ifndef Q_OS_WIN
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0644), 0);
  const QString device = DeviceNodeIn(dir.path());
  if (device.isEmpty())
    GTEST_SKIP() << "no device node that a failing test could not harm";
  struct Case {
    const char *name;
    QString target;
    FileProblem problem;
  };
  const Case cases[] = {
      {"a pipe", Path("pipe"), FileProblem::NotRegularFile},
      {"a device", device, FileProblem::NotRegularFile},
      {"a folder", dir.path(), FileProblem::IsFolder},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const struct stat before = StatOf(c.target);
    const ReplaceResult result = WriteReplacing(c.target, TemporaryPath, "data");
    EXPECT_EQ(result.outcome, ReplaceOutcome::Refused);
    EXPECT_EQ(result.problem, c.problem);
    const struct stat after = StatOf(c.target);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Through a link, the same.
    QFile::remove(Path("link"));
    ASSERT_TRUE(QFile::link(c.target, Path("link")));
    EXPECT_EQ(WriteReplacing(Path("link"), TemporaryPath, "data").problem, c.problem);
    EXPECT_TRUE(QFileInfo(Path("link")).isSymLink());
  }
  // A loop of links says so, not only that the system reported an error.
  ASSERT_TRUE(QFile::link(Path("loop-b"), Path("loop-a")));
  ASSERT_TRUE(QFile::link(Path("loop-a"), Path("loop-b")));
  EXPECT_EQ(WriteReplacing(Path("loop-a"), TemporaryPath, "data").problem, FileProblem::LinkLoop);
  const FileOutcome looped = SaveDocumentAs(doc, Path("loop-a"));
  EXPECT_FALSE(looped.ok);
  EXPECT_EQ(looped.failedPaths, QStringList{Path("loop-a")});
  EXPECT_EQ(looped.status.problem, FileProblem::LinkLoop);
  EXPECT_TRUE(QFileInfo(Path("loop-a")).isSymLink());

  // Save As onto a device: refused with the path, nothing written anywhere.
  const FileOutcome outcome = SaveDocumentAs(doc, device);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.failedPaths, QStringList{device});
  EXPECT_EQ(outcome.status.problem, FileProblem::NotRegularFile);
  EXPECT_TRUE(S_ISCHR(StatOf(device).st_mode));
  EXPECT_FALSE(QFileInfo::exists(device + "-00-00.fz2"));
#endif
}

TEST_F(SaveIdentity, ReadOnlyFilesAreReplacedOnlyWhenAllowed) {
#ifndef Q_OS_WIN
  // A read-only document, then a read-only zoom file: each refuses the save
  // with its path and the read-only reason, leaving every file as it was;
  // allowed, the save replaces it and the file stays read-only.
  for (const QString &readOnly : {doc.FileName, Zoom2()}) {
    SCOPED_TRACE(qPrintable(readOnly));
    SetMode(readOnly, 0444);
    const QByteArray oldDocument = ReadWholeFile(doc.FileName);
    const QByteArray oldZoom = ReadWholeFile(Zoom2());
    const FileOutcome refused = SaveDocument(doc);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.failedPaths, QStringList{readOnly});
    EXPECT_EQ(refused.status.problem, FileProblem::ReadOnly);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(ReadWholeFile(doc.FileName), oldDocument);
    if (readOnly == doc.FileName) {
      EXPECT_EQ(ReadWholeFile(Zoom2()), oldZoom);
    }

    ASSERT_TRUE(SaveDocument(doc, ReadOnlyFiles::Replace).ok);
    EXPECT_EQ(ReadWholeFile(doc.FileName), DocumentBytes(doc));
    EXPECT_EQ(ReadWholeFile(Zoom2()), Zoom2Bytes());
    EXPECT_EQ(ModeOf(readOnly), mode_t(0444));
    SetMode(readOnly, 0644);
    Change();
  }
#endif
}

} // namespace
