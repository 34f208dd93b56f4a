/*
 * Runs import-ufg on small pairs of .ufg graphics and .uzz names and checks the exit code, the
 * messages and the document written. TwoFleets and Names build the two halves in memory, WriteFile
 * puts them into a temporary folder, and RunTool hands the tool the .ufg path and an output path;
 * the .uzz is looked for beside the .ufg under the same base name. Exit code 0 includes a
 * conversion with a warning, 1 is a file that cannot be taken and 2 is a usage error.
 */
#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "support/tool_run.h"
#include "support/ufg_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kwy;
using namespace kwy::testing;

namespace {

ToolRun RunTool(const QStringList &args) { return KwyTool(QStringList{"import-ufg"} + args); }

// A failed ASSERT leaves this helper but not the calling test, which goes on with the failure
// recorded. The QFile closes at the end of the scope, so the tool finds the whole content.
void WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

UfgFile TwoFleets() {
  UfgFile ufg;
  ufg.header = "An older set";
  for (int f = 0; f < 2; ++f) {
    UfgFleet fleet;
    fleet.largeTiles = {QByteArray(UfgLargeTileBytes, '\x0F')};
    fleet.smallTiles = {QByteArray(UfgSmallTileBytes, '\x07')};
    fleet.vehicles.push_back(UfgVehicle{{QByteArray("\x80\x40", 2), QByteArray(2, '\0'),
                                         QByteArray(2, '\0'), QByteArray(2, '\0')}});
    ufg.fleets.push_back(fleet);
  }
  return ufg;
}

UzzFleet Names(const QByteArray &name) {
  UzzFleet fleet;
  fleet.name = name;
  fleet.strings = {"Tank engine"};
  fleet.vehicles = {{0x8001, {0}}};
  return fleet;
}

} // namespace

TEST(ToolImportUfg, ConvertsThePairIntoADocument) {
  QTemporaryDir dir;
  // The dot inside the base name matters: the partner is set.v1.uzz, so just the last suffix may
  // be replaced.
  WriteFile(dir.filePath("set.v1.ufg"), WriteUfg(TwoFleets()));
  UzzFile uzz;
  uzz.fleets = {Names("Branch line"), Names("Main line")};
  WriteFile(dir.filePath("set.v1.uzz"), WriteUzz(uzz));

  const ToolRun run = RunTool({dir.filePath("set.v1.ufg"), dir.filePath("out.kwy")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

  TDocument doc;
  doc.FileName = dir.filePath("out.kwy");
  ASSERT_TRUE(LoadDocument(doc).ok);
  EXPECT_EQ(doc.InfoText, "An older set");
  ASSERT_EQ(doc.Fleets.size(), 2u);
  // Both fleets share graphics and strings, so the name is what shows that the second names entry
  // went to the second fleet.
  EXPECT_EQ(doc.Fleets[1]->Name, "Main line");
  ASSERT_EQ(doc.Fleets[1]->Vehicles.size(), 1u);
  const TVehicle &v = *doc.Fleets[1]->Vehicles[0];
  EXPECT_EQ(v.Info[0], "Tank engine");
  EXPECT_EQ(v.Length, 16);
  EXPECT_EQ(v.SteamCount, 1);
  EXPECT_EQ(v.Steam[2], 12);
  EXPECT_EQ(v.Flags[LayerNormal], FlagRunCoded | FlagSingleEnded | FlagMotorized);
  EXPECT_EQ(v.ViewBuffer(0, LayerNormal).At(0, 0), 0xFFFFFFu);
}

TEST(ToolImportUfg, WarnsAndFails) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("short.ufg"), WriteUfg(TwoFleets()));
  UzzFile uzz;
  uzz.fleets = {Names("Only one")};
  WriteFile(dir.filePath("short.uzz"), WriteUzz(uzz));
  WriteFile(dir.filePath("alone.ufg"), WriteUfg(TwoFleets()));

  // A fleet count mismatch is a warning: the document is still written.
  const ToolRun mismatch = RunTool({dir.filePath("short.ufg"), dir.filePath("short.kwy")});
  EXPECT_EQ(mismatch.exitCode, 0);
  EXPECT_TRUE(mismatch.err.contains("different numbers of fleets")) << mismatch.err.toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath("short.kwy")));

  const ToolRun missing = RunTool({dir.filePath("alone.ufg"), dir.filePath("alone.kwy")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains("alone.uzz")) << missing.err.toStdString();
  // One newline means a one-line message, with no usage text after it.
  EXPECT_EQ(missing.err.count('\n'), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("alone.kwy")));

  // The graphics file cannot be read, and the message says why.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ufg"));
  // The .uzz is readable here, which leaves the folder in place of the .ufg as the cause of the
  // failure.
  WriteFile(dir.filePath("folder.uzz"), WriteUzz(uzz));
  const ToolRun folder = RunTool({dir.filePath("folder.ufg"), dir.filePath("folder.kwy")});
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_EQ(folder.err, "kwytool: cannot read " + dir.filePath("folder.ufg") + ": is a folder\n");

  EXPECT_EQ(RunTool({dir.filePath("alone.ufg")}).exitCode, 2);
}
