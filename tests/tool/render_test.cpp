#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/tool_run.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kwy;

namespace {

constexpr QRgb Rgb(int r, int g, int b) { return 0xFF000000u | QRgb(r << 16 | g << 8 | b); }

// A document with one vehicle of 4 x 2 pixels in its left side view (buffer
// rows 12 and 13): a transparent pixel, white, a window of group 1 and a red
// lamp in the top row; half-transparent, a light and two normal colours in
// the bottom row. Layer 2 only.
struct RenderFixture : testing::Test {
  QTemporaryDir dir;
  QString document;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    document = dir.filePath("small.kwy");
    TDocument doc;
    doc.FileName = document;
    auto fleet = std::make_unique<TFleet>();
    fleet->Name = QStringLiteral("Fleet");
    auto vehicle = std::make_unique<TVehicle>();
    vehicle->Length = 4;
    vehicle->SideHeight[LayerNormal] = 2;
    const ViewPixels side = vehicle->ViewBuffer(1, LayerNormal);
    const PixelWord top[] = {Transparent, 0x00FFFFFF, 0x61204060, 0x51000000};
    const PixelWord bottom[] = {HalfTransparent, 0x40102030, 0x00000000, 0x00336699};
    for (int x = 0; x < 4; ++x) {
      side.At(x, 12) = top[x];
      side.At(x, 13) = bottom[x];
    }
    fleet->Vehicles.push_back(std::move(vehicle));
    doc.Fleets.push_back(std::move(fleet));
    ASSERT_TRUE(SaveDocument(doc).ok);
  }

  // The PNG's header: 8 bits per channel, colour type 2 (RGB without alpha).
  void ExpectRgbPng(const QString &path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(26);
    ASSERT_EQ(head.size(), 26);
    EXPECT_EQ(head.mid(12, 4), "IHDR");
    EXPECT_EQ(int(head[24]), 8);
    EXPECT_EQ(int(head[25]), 2);
  }

  QImage Render(const QStringList &options) {
    const QString out = dir.filePath("out.png");
    QFile::remove(out);
    const ToolRun run = KwyTool(QStringList{"render", document, "--fleet", "0", "--vehicle", "0",
                                            "--view", "1", "-o", out} +
                                options);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ExpectRgbPng(out);
    return QImage(out);
  }
};

} // namespace

TEST_F(RenderFixture, PixelsInTheirColoursPerNightMode) {
  const QRgb day[8] = {Rgb(0, 112, 0), Rgb(255, 255, 255),   Rgb(0x60, 0x40, 0x20),
                       Rgb(0, 0, 0),   Rgb(0, 50, 100),      Rgb(0x30, 0x20, 0x10),
                       Rgb(0, 0, 0),   Rgb(0x99, 0x66, 0x33)};
  // Night 0: white darkens to grey 95, the window of group 1 stays unlit
  // (grey (0x60 + 0x40 + 0x20) >> 3 = 24), the red lamp shines, the light
  // keeps its colour, normal colours turn grey.
  const QRgb night0[8] = {Rgb(0, 112, 0),  Rgb(95, 95, 95),       Rgb(24, 24, 24), Rgb(252, 48, 20),
                          Rgb(0, 50, 100), Rgb(0x30, 0x20, 0x10), Rgb(0, 0, 0),    Rgb(38, 38, 38)};
  struct Case {
    const char *night;
    const QRgb *colors;
  };
  for (const Case &c : {Case{"0", day}, Case{"1", night0}}) {
    const QImage image = Render({"--night", c.night});
    ASSERT_EQ(image.size(), QSize(4, 2)) << c.night;
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(image.pixel(k % 4, k / 4), c.colors[k]) << "night " << c.night << " pixel " << k;
  }
  // Night 0+1 lights the window of group 1.
  EXPECT_EQ(Render({"--night", "2"}).pixel(2, 0), Rgb(176, 144, 0));
}

TEST_F(RenderFixture, ZoomedCellsCarryTheMarkerDot) {
  const QImage image = Render({"--zoom", "3"});
  ASSERT_EQ(image.size(), QSize(12, 6));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(image.pixel(x, y), x == 1 && y == 1 ? Rgb(128, 128, 128) : Rgb(0, 112, 0));
      EXPECT_EQ(image.pixel(3 + x, y), Rgb(255, 255, 255));
    }
  EXPECT_EQ(image.pixel(1, 4), Rgb(128, 128, 128)); // the half-transparent cell
}

TEST_F(RenderFixture, FailuresAndUsage) {
  const QString out = dir.filePath("none.png");
  struct Case {
    QStringList args;
    int exitCode;
  };
  const Case cases[] = {
      {{"render", document, "--fleet", "0", "--vehicle", "0", "--layer", "1", "-o", out}, 1},
      {{"render", document, "--fleet", "1", "--vehicle", "0", "-o", out}, 1},
      {{"render", document, "--fleet", "0", "--vehicle", "3", "-o", out}, 1},
      {{"render", dir.filePath("missing.kwy"), "--fleet", "0", "--vehicle", "0", "-o", out}, 1},
      {{"render", document, "--fleet", "0", "--vehicle", "0"}, 2},
      {{"render", document, "--vehicle", "0", "-o", out}, 2},
      {{"render", document, "--fleet", "0", "--vehicle", "0", "--night", "4", "-o", out}, 2},
      {{"render", document, "--fleet", "0", "--vehicle", "0", "--zoom", "0", "-o", out}, 2},
      {{"render", document, "--fleet", "0", "--vehicle", "0", "--view", "x", "-o", out}, 2},
  };
  for (const Case &c : cases) {
    const ToolRun run = KwyTool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_FALSE(QFile::exists(out));
  }
}

TEST(Render, ZoomLayerOfTheExampleDocument) {
  // Its zoom 2 layer lives in a zoom file beside it, which render reads too.
  TDocument doc;
  doc.FileName = qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/example.kwy");
  ASSERT_TRUE(LoadDocument(doc).ok);
  ASSERT_GE(doc.Fleets.size(), 1u);
  ASSERT_GE(doc.Fleets[0]->Vehicles.size(), 2u);
  const TVehicle &vehicle = *doc.Fleets[0]->Vehicles[1];
  ASSERT_TRUE(vehicle.LayerPresent(LayerZoom2));
  const ViewSize extent = vehicle.ViewExtent(0, LayerZoom2);

  QTemporaryDir dir;
  const QString out = dir.filePath("zoom2.png");
  const ToolRun run = KwyTool({"render", doc.FileName, "--fleet", "0", "--vehicle", "1", "--layer",
                               "1", "--zoom", "2", "-o", out});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(QImage(out).size(), QSize(2 * extent.width, 2 * extent.height));
}
