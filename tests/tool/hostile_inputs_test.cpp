// kwytool with inputs that would hang or exhaust it: pipes, devices, files of
// gigabytes, too little address space, and zoom files it cannot read. Each
// command ends, with status 1 and a message, never an abort.
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/device_node.h"
#include "support/game_fixture.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// The address sanitizer reserves terabytes of address space for its shadow
// memory, so a program built with it cannot start under a limit that leaves
// room for only a few gigabytes.
#if defined(__SANITIZE_ADDRESS__)
#define KWY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KWY_ADDRESS_SANITIZER 1
#endif
#endif

using namespace kwy;
using namespace kwy::test;

namespace {

// Runs kwytool under an address-space limit of `megabytes` (unused where the
// test is skipped).
[[maybe_unused]] ToolRun KwyToolWithAddressSpace(int megabytes, const QStringList &args) {
  ToolStart start;
  start.wrapper = {"/bin/sh", "-c",
                   "ulimit -v " + QString::number(megabytes * 1024) + " && exec \"$0\" \"$@\""};
  return KwyTool(args, start);
}

class HostileInputs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    TDocument doc;
    doc.FileName = Path("set1.kwy");
    doc.Fleets.push_back(std::make_unique<TFleet>());
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(1, true, true));
    ASSERT_TRUE(SaveDocument(doc).ok);
  }
  QString Path(const QString &name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

TEST_F(HostileInputs, UnreadableZoomFileIsAWarningAndTheRunFails) {
  const QString zoom2 = Path("set1-00-00.fz2");
  ASSERT_TRUE(fixture::WriteFile(zoom2, "not a zoom file"));
  const ToolRun convert = KwyTool({"convert", Path("set1.kwy"), Path("out.kwy")});
  EXPECT_EQ(convert.exitCode, 1);
  EXPECT_TRUE(convert.err.contains("warning")) << convert.err.toStdString();
  EXPECT_TRUE(convert.err.contains(QDir::toNativeSeparators(zoom2))) << convert.err.toStdString();
  // What could be read is written: the document and its zoom 4 file.
  EXPECT_TRUE(QFileInfo::exists(Path("out.kwy")));
  EXPECT_TRUE(QFileInfo::exists(Path("out-00-00.fz4")));
  EXPECT_FALSE(QFileInfo::exists(Path("out-00-00.fz2")));

  const ToolRun info = KwyTool({"info", Path("set1.kwy")});
  EXPECT_EQ(info.exitCode, 1);
  EXPECT_EQ(info.err.count("warning"), 1) << info.err.toStdString();
}

TEST_F(HostileInputs, OneLayerCommandsReadOnlyTheZoomFileOfThatLayer) {
  {
    TDocument doc;
    doc.FileName = Path("set1.kwy");
    ASSERT_TRUE(LoadDocument(doc).ok);
    doc.Fleets[0]->Vehicles.push_back(SampleVehicle(2, true, true));
    ASSERT_TRUE(SaveDocument(doc).ok);
  }
  const auto render = [&](int vehicle, int layer, const QString &out) {
    return KwyTool({"render", Path("set1.kwy"), "--fleet", "0", "--vehicle",
                    QString::number(vehicle), "--layer", QString::number(layer), "--view", "1",
                    "-o", Path(out)});
  };
  const auto name = [](int layer) { return QStringLiteral("layer%1.png").arg(layer); };
  QByteArray whole[LayerCount];
  for (int layer = 0; layer < LayerCount; ++layer) {
    ASSERT_EQ(render(0, layer, name(layer)).exitCode, 0);
    whole[layer] = ReadWholeFile(Path(name(layer)));
  }

  // Vehicle 1's zoom 2 file damaged, and its zoom 4 file one of vehicle 0,
  // whose length is not its own.
  const QString damaged = Path("set1-00-01.fz2");
  const QString otherLength = Path("set1-00-01.fz4");
  ASSERT_TRUE(fixture::WriteFile(damaged, "not a zoom file"));
  ASSERT_TRUE(QFile::remove(otherLength));
  ASSERT_TRUE(QFile::copy(Path("set1-00-00.fz4"), otherLength));

  // Vehicle 0's layers still come from its own zoom files, the picture as
  // before, and nothing is said of vehicle 1's.
  const std::unique_ptr<TVehicle> own = SampleVehicle(1, true, true);
  for (int layer = 0; layer < LayerCount; ++layer) {
    SCOPED_TRACE(layer);
    const ToolRun run = render(0, layer, name(layer));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(ReadWholeFile(Path(name(layer))), whole[layer]);
    const ViewSize side = own->ViewExtent(1, layer);
    EXPECT_EQ(QImage(Path(name(layer))).size(), QSize(side.width, side.height));
    const ToolRun sheet = KwyTool({"export-png", Path("set1.kwy"), "--fleet", "0", "--vehicle", "0",
                                   "--layer", QString::number(layer), "-o", Path("sheet")});
    EXPECT_EQ(sheet.exitCode, 0);
    EXPECT_TRUE(sheet.err.isEmpty()) << sheet.err.toStdString();
  }

  // The one file that is read still warns, as every file does where the
  // whole document is read.
  const ToolRun own2 = render(1, LayerZoom2, "damaged.png");
  EXPECT_EQ(own2.exitCode, 1);
  EXPECT_EQ(own2.err.count("warning"), 1) << own2.err.toStdString();
  EXPECT_TRUE(own2.err.contains(QDir::toNativeSeparators(damaged))) << own2.err.toStdString();
  const ToolRun info = KwyTool({"info", Path("set1.kwy")});
  EXPECT_EQ(info.exitCode, 1);
  EXPECT_EQ(info.err.count("warning"), 2) << info.err.toStdString();
  EXPECT_TRUE(info.err.contains(QDir::toNativeSeparators(damaged))) << info.err.toStdString();
  EXPECT_TRUE(info.err.contains(QDir::toNativeSeparators(otherLength))) << info.err.toStdString();
}

TEST_F(HostileInputs, PipesAndDevicesAreRefusedAtOnce) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "no named pipes in the file system here";
#else
  for (const char *name : {"pipe.kwy", "pipe.lng", "out.kwy"})
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(name)).constData(), 0644), 0);
  const QString device = DeviceNodeIn(dir.path());
  if (device.isEmpty())
    GTEST_SKIP() << "no device node that a failing test could not harm";
  const QList<QStringList> runs = {
      {"info", Path("pipe.kwy")},
      {"check-lng", Path("pipe.lng")},
      {"convert", Path("pipe.kwy"), Path("new.kwy")},
      {"convert", Path("set1.kwy"), Path("out.kwy")},
      {"convert", Path("set1.kwy"), device},
  };
  for (const QStringList &args : runs) {
    SCOPED_TRACE(args.join(u' ').toStdString());
    // A tool that waited for a pipe would be ended and fail the test.
    const ToolRun run = KwyTool(args);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty() && run.out.isEmpty()); // check-lng lists on stdout
  }
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("out.kwy")).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_FALSE(QFileInfo::exists(device + "-00-00.fz2"));
#endif
}

TEST_F(HostileInputs, StandardInputThatNeverEndsIsRefused) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "no /dev/zero here";
#else
  ToolStart start;
  start.wrapper = {"/bin/sh", "-c", "exec \"$0\" \"$@\" < /dev/zero"};
  const ToolRun run = KwyTool({"info", "-"}, start);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("standard input: too large")) << run.err.toStdString();
#endif
}

TEST_F(HostileInputs, OutOfMemoryIsAFailureUnderAnAddressSpaceLimit) {
#if defined(Q_OS_WIN)
  GTEST_SKIP() << "address-space limits are set with ulimit -v";
#elif defined(KWY_ADDRESS_SANITIZER)
  GTEST_SKIP() << "a program built with the address sanitizer does not start under ulimit -v";
#else
  // Sparse files, under a limit of 1 GB (2 GB for the files of 3 GB): one of
  // 1.5 GB is within the catalogue's cap but not within the memory left, the
  // others are over their caps. Each is refused with a message that names
  // it; a text table the tool cannot read is a warning, as it always was.
  const QString game = Path("Kolp/");
  ASSERT_TRUE(QDir().mkpath(game + "zoom2"));
  ASSERT_TRUE(fixture::WriteFile(game + "kolp.ini", "[lang]\n"));
  ASSERT_TRUE(fixture::WriteFile(game + "kolp.fzg", fixture::Catalogue({})));
  struct Case {
    const char *name;
    QString file;
    qint64 size;
    int limitMegabytes;
    QStringList args;
    const char *message; // in the error output
    int exitCode = 1;
  };
  const qint64 three = qint64(3) << 30;
  const Case cases[] = {
      {"catalogue within its cap",
       game + "kolp.fzg",
       qint64(1500) << 20,
       1000,
       {"game-sets", game, "--category", "1"},
       "not enough memory"},
      {"catalogue over its cap",
       game + "kolp.fzg",
       three,
       2000,
       {"game-sets", game, "--category", "1"},
       "kolp.fzg"},
      {"text table",
       game + "kolp.lnv",
       three,
       2000,
       {"game-sets", game, "--category", "1"},
       "kolp.lnv",
       0},
      {"kolp.ini",
       game + "kolp.ini",
       three,
       2000,
       {"game-sets", game, "--category", "1"},
       "kolp.ini: too large"},
      {"graphics of the older pair",
       Path("old.ufg"),
       three,
       2000,
       {"import-ufg", Path("old.ufg"), Path("from ufg.kwy")},
       "old.ufg: too large"},
      {"document", Path("big.kwy"), three, 2000, {"info", Path("big.kwy")}, "big.kwy: too large"},
  };
  ASSERT_TRUE(fixture::WriteFile(Path("old.uzz"), "companion"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray kept = QFileInfo::exists(c.file) ? ReadWholeFile(c.file) : QByteArray();
    QFile::remove(c.file);
    {
      QFile file(c.file);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_TRUE(file.resize(c.size));
    }
    const ToolRun run = KwyToolWithAddressSpace(c.limitMegabytes, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("terminate")) << run.err.toStdString();
    ASSERT_TRUE(QFile::remove(c.file));
    if (!kept.isEmpty()) {
      ASSERT_TRUE(fixture::WriteFile(c.file, kept));
    }
  }
#endif
}

} // namespace
