/*
 * Checks what opening a document reports when a file cannot be read. If the document itself is at
 * fault, LoadDocument fails with the path, the problem and the offset, and leaves the document
 * empty. If only a zoom file is at fault, the open succeeds, lists that file as unreadable and
 * marks its layer as not present. The second test saves a sample first, then replaces one of its
 * zoom files in each case.
 */
#include "core/files/document_file.h"
#include "core/files/zoom_file_name.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/device_node.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

class DocumentOpenTest : public ::testing::Test {
protected:
  QString Path(const QString &name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

} // namespace

TEST_F(DocumentOpenTest, LoadRefusesWithThePathAndTheReason) {
  const QString damaged = Path(QStringLiteral("damaged.kwy"));
  const QString foreign = Path(QStringLiteral("foreign.kwy"));
  // The length is given because it cuts the literal: 11 of its 12 bytes are kept, so the last one
  // is missing. The expected offset, 10, is the index of the last byte kept.
  const QByteArray cut("text\x1A\x46\x5A\xC7\x38\x53\xA0\x0F", 11); // ends in the table
  ASSERT_TRUE(fixture::WriteFile(damaged, cut));
  ASSERT_TRUE(fixture::WriteFile(foreign, QByteArray("text\x1A\x89PNG", 9)));
  // Cases that give no offset expect the default one of FileStatus, which is compared as well.
  const struct {
    QString path;
    FileStatus status;
  } cases[] = {
      {Path(QStringLiteral("missing.kwy")), {FileProblem::NoSuchFile}},
      {Path(QStringLiteral("missing/a.kwy")), {FileProblem::NoSuchFile}},
      {dir.path(), {FileProblem::IsFolder}},
      {foreign, {FileProblem::WrongSignature}},
      {damaged, {FileProblem::Damaged, 10}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    TDocument doc;
    doc.FileName = c.path;
    const FileOutcome outcome = LoadDocument(doc);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failedPaths, QStringList{c.path});
    EXPECT_EQ(outcome.status.problem, c.status.problem);
    EXPECT_EQ(outcome.status.offset, c.status.offset);
    EXPECT_TRUE(doc.Fleets.empty());
    EXPECT_FALSE(doc.Modified);
  }
  // A refused open must leave the file on the disk byte for byte as it was.
  EXPECT_EQ(ReadWholeFile(damaged), cut);
}

#ifndef Q_OS_WIN
// What stands under a zoom file's name and is no regular file (a pipe, a
// folder, a device, a link to nothing) cannot be read: the document opens
// without the layer and names it, as it names a zoom file it cannot read,
// never waiting on the pipe.
TEST_F(DocumentOpenTest, WhatIsNoRegularFileUnderAZoomNameIsNamed) {
  TDocument doc;
  FillSampleDocument(doc);
  doc.FileName = Path(QStringLiteral("set1.kwy"));
  ASSERT_TRUE(SaveDocument(doc).ok);
  // Fleet 0, vehicle 0: the same vehicle whose ZoomPresent flags are checked below. Its LayerZoom4
  // file is left alone and must still load.
  const QString zoom = ZoomFilePath(doc.FileName, {0, 0, LayerZoom2});
  const struct {
    const char *what;
    std::function<bool(const QString &)> make;
  } cases[] = {
      {"a pipe",
       [](const QString &at) { return ::mkfifo(QFile::encodeName(at).constData(), 0644) == 0; }},
      {"a folder", [](const QString &at) { return QDir().mkdir(at); }},
      {"a link to nothing", [&](const QString &at) { return QFile::link(Path("nothing"), at); }},
      {"a device",
       [&](const QString &at) {
         const QString device = DeviceNodeIn(dir.path());
         return !device.isEmpty() && QFile::link(device, at);
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // The first pass removes the saved zoom file, later ones what the case before put there.
    // QFile::remove takes away a pipe or a link, not the link's target, but fails on a folder,
    // which the second call removes.
    ASSERT_TRUE(QFile::remove(zoom) || QDir(zoom).removeRecursively());
    if (!c.make(zoom))
      continue; // no device node here
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. The
    // watchdog lives for one pass, so each case gets its own.
    const Watchdog watchdog("opening a document whose zoom file is no regular file");
    TDocument opened;
    opened.FileName = doc.FileName;
    const FileOutcome outcome = LoadDocument(opened);
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.unreadableZoomFiles.size(), 1u);
    EXPECT_EQ(outcome.unreadableZoomFiles[0].path, zoom);
    EXPECT_FALSE(opened.Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom2]);
    EXPECT_TRUE(opened.Fleets[0]->Vehicles[0]->ZoomPresent[LayerZoom4]);
  }
}
#endif
