/*
 * Runs the scale command of the tool on a copy of the example document and judges it by exit code
 * and by the file it leaves. The output has another name than the input, so the input stays as the
 * reference for what was written. The round trip loads both and compares the grids of their views,
 * the expected grid being worked out with ScaleGrid in the test's own process. SetUp fills a
 * temporary folder for each test, and the paths given to the tool and to Load lead there.
 */
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/scaling/layer_scaling.h"
#include "support/tool_run.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

QString Example(const QString &name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/") + name;
}

class ScaleCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char *name : {"example.kwy", "example-00-01.fz2"})
      ASSERT_TRUE(QFile::copy(Example(name), Path(name)));
  }
  QString Path(const QString &name) const { return dir.filePath(name); }
  // EXPECT is used because ASSERT can only stand in a function returning void. A failed load is
  // therefore reported, but the test goes on with whatever the document holds.
  TDocument Load(const QString &name) const {
    TDocument doc;
    doc.FileName = Path(name);
    EXPECT_TRUE(LoadDocument(doc).ok) << name.toStdString();
    return doc;
  }
  // The vehicle that "--fleet 0 --vehicle 1" names, both counted from 0. The reference points into
  // doc, so doc must outlive it.
  static const TVehicle &Coach(const TDocument &doc) { return *doc.Fleets[0]->Vehicles[1]; }
  QTemporaryDir dir;
};

} // namespace

TEST_F(ScaleCommandTest, RedrawsALayerAndScalesItBackDown) {
  ToolRun run = KwyTool({"scale", Path("example.kwy"), "--fleet", "0", "--vehicle", "1", "--from",
                         "2", "--to", "0", "-o", Path("up.kwy")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const TDocument original = Load("example.kwy");
  const TDocument up = Load("up.kwy");
  ASSERT_TRUE(Coach(up).ZoomPresent[LayerZoom4]);
  // The command was given no method, so this also fixes the default for scaling up: Smooth. From
  // layer 2 (normal) to layer 0 (LayerZoom4) the factor is 4.
  for (const int view : {0, 1, 2, 3})
    EXPECT_EQ(ViewGrid(Coach(up), view, LayerZoom4),
              ScaleGrid(ViewGrid(Coach(original), view, LayerNormal), 4, ScaleMethod::Smooth))
        << view;

  run = KwyTool({"scale", Path("up.kwy"), "--fleet", "0", "--vehicle", "1", "--from", "0", "--to",
                 "2", "--method", "majority", "-o", Path("down.kwy")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const TDocument down = Load("down.kwy");
  // With majority each 4 by 4 block must give back the pixel it was drawn from, in every view,
  // although the smooth method may have changed some pixels of a block.
  for (int view = 0; view < ViewCount; ++view)
    EXPECT_EQ(ViewGrid(Coach(down), view, LayerNormal),
              ViewGrid(Coach(original), view, LayerNormal))
        << view;
}

TEST_F(ScaleCommandTest, AllAddsTheLayerToEveryVehicle) {
  const ToolRun run = KwyTool({"scale", Path("example.kwy"), "--all", "--from", "2", "--to", "1",
                               "--method", "double", "-o", Path("all.kwy")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const TDocument doc = Load("all.kwy");
  for (const auto &fleet : doc.Fleets)
    for (const auto &vehicle : fleet->Vehicles)
      EXPECT_TRUE(vehicle->ZoomPresent[LayerZoom2]);
}

TEST_F(ScaleCommandTest, RefusalsWriteNothing) {
  // The coach's zoom 2 drawn to other sizes than its normal layer's doubled.
  TDocument changed = Load("example.kwy");
  changed.Fleets[0]->Vehicles[1]->SideHeight[LayerZoom2] = 20;
  ASSERT_TRUE(SaveDocumentAs(changed, Path("changed.kwy")).ok);

  struct Case {
    const char *what;
    QStringList args;
    int exitCode;
  };
  const QString doc = Path("example.kwy");
  // Exit code 2 stands for a command line that is wrong in itself, 1 for a sound one that this
  // document cannot satisfy. Majority is refused here because going from layer 2 to layer 1 scales
  // up.
  const Case cases[] = {
      {"neither a vehicle nor --all", {doc, "--from", "2", "--to", "1"}, 2},
      {"a vehicle and --all", {doc, "--all", "--fleet", "0", "--from", "2", "--to", "1"}, 2},
      {"a method of the other direction",
       {doc, "--all", "--from", "2", "--to", "1", "--method", "majority"},
       2},
      {"an unknown method", {doc, "--all", "--from", "2", "--to", "1", "--method", "hq2x"}, 2},
      {"one layer twice", {doc, "--all", "--from", "2", "--to", "2"}, 2},
      {"sizes changed by hand",
       {Path("changed.kwy"), "--fleet", "0", "--vehicle", "1", "--from", "2", "--to", "1"},
       1},
      {"no such vehicle", {doc, "--fleet", "0", "--vehicle", "9", "--from", "2", "--to", "1"}, 1},
  };
  for (const Case &c : cases) {
    const ToolRun run = KwyTool(QStringList{"scale"} + c.args + QStringList{"-o", Path("out.kwy")});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty()) << c.what;
    // All cases share one output name, so a file written by one case would fail the later ones
    // too; the first case reported is the one to look at.
    EXPECT_FALSE(QFile::exists(Path("out.kwy"))) << c.what;
  }
}
