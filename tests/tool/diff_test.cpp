/*
 * Checks what the diff command prints, draws and returns for two documents that differ in known
 * ways. The fixture saves one document as a.kwy and loads it again as b; a test changes b in
 * memory, calls SaveB and then Diff, in that order, since the tool sees only the files. Expected
 * text is written out in full, while the picture is checked against the layout that LayOutSheet
 * gives. Status 1 means a difference here, so trouble has to be told apart by 2.
 */
#include "core/codec/view_scan.h"
#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/sheet/sheet_layout.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

QString Example(const QString &name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/") + name;
}

// The example as "a.kwy", and a copy of it, changed, as "b.kwy".
class DiffTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"example.kwy", "example-00-01.fz2"})
      ASSERT_TRUE(QFile::copy(Example(name), dir.filePath(name)));
    // The example is loaded and saved as a.kwy, and b is then loaded from that file, not from the
    // example. Both sides have thus been through the same writer, and what diff reports comes from
    // the test's own changes.
    a.FileName = dir.filePath("example.kwy");
    ASSERT_TRUE(LoadDocument(a).ok);
    ASSERT_TRUE(SaveDocumentAs(a, dir.filePath("a.kwy")).ok);
    b.FileName = dir.filePath("a.kwy");
    ASSERT_TRUE(LoadDocument(b).ok);
  }
  // Must come after the changes to b and before Diff. A failed ASSERT here leaves this helper but
  // not the test that called it.
  void SaveB() { ASSERT_TRUE(SaveDocumentAs(b, dir.filePath("b.kwy")).ok); }
  // Runs in the folder with bare names; further options go after them.
  ToolRun Diff(const QStringList &more = {}) const {
    return KwyTool(QStringList{"diff", "a.kwy", "b.kwy"} + more, {.workingDirectory = dir.path()});
  }
  // Sets a pixel of a view at a place of the view as the editor shows it.
  static void Paint(TVehicle &v, int view, int layer, int x, int y, PixelWord word) {
    // The shown part of a view need not begin at row 0 of its buffer, so the top of the scan is
    // added: with a top of 3, y 2 is row 5.
    v.ViewBuffer(view, layer).At(x, ViewScan(v, view, layer).Top() + y) = word;
  }

  QTemporaryDir dir;
  TDocument a;
  TDocument b;
};

} // namespace

TEST_F(DiffTest, TheSameDocumentsSayNothingAndEndWithZero) {
  SaveB();
  const ToolRun same = Diff();
  EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
  EXPECT_EQ(same.out, "");
  EXPECT_EQ(same.err, "");
  // The same bytes from standard input come without their zoom file.
  const ToolRun piped =
      KwyTool({"diff", "a.kwy", "-"}, {.input = kwy::test::ReadWholeFile(dir.filePath("b.kwy")),
                                       .workingDirectory = dir.path()});
  // The bytes are the same, but b now lacks the layer kept in its zoom file, and a lost layer
  // counts as a difference.
  EXPECT_EQ(piped.exitCode, 1) << piped.err.toStdString();
  EXPECT_EQ(piped.out, "fleet 0 \"Passenger train\" vehicle 1 \"Coach, second class\": layer 1 "
                       "removed\n");
}

TEST_F(DiffTest, EachDifferenceIsALineAndTheRunEndsWithOne) {
  b.InfoText = QStringLiteral("Example vehicles\r\nChanged.");
  // No fleet of a has this name, so the two are paired by their place and the change is reported
  // as a renaming.
  b.Fleets[1]->Name = QStringLiteral("Goods train");
  TVehicle &coach = *b.Fleets[0]->Vehicles[1];
  coach.Info[1] = QStringLiteral("72 seats");
  // Adds one bit: 0x200 becomes 0x1200 in the line expected below.
  coach.Flags[LayerNormal] |= FlagDoorsLeft;
  coach.SteamCount = 1;
  coach.Steam = {5, 6, 7};
  // Two pixels, at 3,2 and 10,5, are reported as one line with a count and the smallest box around
  // them, x 3-10 and y 2-5.
  Paint(coach, 1, LayerNormal, 3, 2, 0x00123456);
  Paint(coach, 1, LayerNormal, 10, 5, 0x00123456);
  Paint(coach, 0, LayerZoom2, 0, 0, 0x00654321);
  coach.ZoomText[LayerZoom2] = QStringLiteral("zoomed");
  b.Fleets[1]->Vehicles.pop_back();
  b.Fleets.push_back(std::make_unique<TFleet>());
  b.Fleets.back()->Name = QStringLiteral("Spare");
  // The new fleet has a vehicle, yet one line for the fleet is expected and none for what is in
  // it.
  b.Fleets.back()->Vehicles.push_back(std::make_unique<TVehicle>());
  SaveB();

  const QString coachLine =
      QStringLiteral("fleet 0 \"Passenger train\" vehicle 1 \"Coach, second class\": ");
  // The order is part of the check: information text, then fleets by place, and within a vehicle
  // its info and steam before layer 2 and layer 1.
  const QStringList expected = {
      "info text changed",
      "  - Example vehicles",
      "  - A passenger train and a steam freight train.",
      "  + Example vehicles",
      "  + Changed.",
      coachLine + "info 1 \"80 seats\" -> \"72 seats\"",
      coachLine + "steam none -> (5, 6, 7)",
      coachLine + "layer 2 flags 0x200 (run-coded) -> 0x1200 (run-coded doors-left)",
      coachLine + "layer 2 view 1: 2 pixel(s) changed in x 3-10, y 2-5",
      coachLine + "layer 1 text \"Coach, second class (zoom 2)\" -> \"zoomed\"",
      coachLine + "layer 1 view 0: 1 pixel(s) changed in x 0-0, y 0-0",
      "fleet 1 \"Goods train\": renamed from \"Steam freight train\"",
      "fleet 1 \"Goods train\" vehicle 2 \"Box wagon\": removed",
      "fleet 2 \"Spare\": added",
  };
  const ToolRun run = Diff();
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_EQ(run.out.toStdString(), (expected.join('\n') + '\n').toStdString());
  EXPECT_EQ(run.err, "");
}

// Fleets pair by name before their places: one taken out of the middle is
// removed, and those after it have moved.
TEST_F(DiffTest, FleetsPairByNameFirst) {
  b.Fleets.erase(b.Fleets.begin());
  SaveB();
  const ToolRun run = Diff();
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  // Both lines say fleet 0 but count in different documents: the moved fleet is named by its place
  // in b, the removed one by its place in a.
  EXPECT_EQ(run.out, "fleet 0 \"Steam freight train\": moved from 1\n"
                     "fleet 0 \"Passenger train\": removed\n");
}

TEST_F(DiffTest, ThePictureMarksTheChangedPixelsOverAFadedCopy) {
  TVehicle &coach = *b.Fleets[0]->Vehicles[1];
  // The three places lie in different rows, 2, 5 and 0, which leaves row 1 unmarked for the check
  // of the fading.
  const QList<QPoint> changed = {{3, 2}, {10, 5}, {0, 0}};
  for (const QPoint &p : changed)
    Paint(coach, 1, LayerNormal, p.x(), p.y(), 0x00123456);
  SaveB();
  const ToolRun run = Diff({"--png", "changes.png", "--fleet", "0", "--vehicle", "1"});
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  const QImage picture(dir.filePath("changes.png"));
  // The sheet's layout gives the size to expect and the place of view 1, the one painted above.
  const SheetLayout layout = LayOutSheet(coach, LayerNormal);
  ASSERT_EQ(picture.size(), QSize(layout.width, layout.height));
  const SheetRect left = layout.views[1];
  int marked = 0;
  // Goes over the whole sheet, so a mark outside the view is caught too. Taking off the view's
  // corner turns a sheet position back into one of the view, which must be among the three.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) == qRgb(255, 0, 255)) {
        ++marked;
        EXPECT_TRUE(changed.contains(QPoint(x - left.x, y - left.y))) << x << ", " << y;
      }
  // Each marked position was found in the list and none is visited twice, so an equal count proves
  // that no change was left out.
  EXPECT_EQ(marked, changed.size());
  // The rest is faded: no pixel of a view is darker than two thirds white.
  for (int x = 0; x < left.width; ++x)
    EXPECT_GE(qRed(picture.pixel(left.x + x, left.y + 1)), 170) << x;

  const ToolRun piped = Diff({"--png", "-", "--fleet", "0", "--vehicle", "1"});
  EXPECT_EQ(piped.exitCode, 1);
  QImage fromPipe;
  ASSERT_TRUE(fromPipe.loadFromData(piped.outBytes, "png")) << "the picture alone on the pipe";
  EXPECT_EQ(fromPipe, picture);
}

TEST_F(DiffTest, TroubleEndsWithTwo) {
  // b.kwy has to exist, and it equals a.kwy, so a status of 2 cannot come from a difference.
  SaveB();
  const struct {
    QStringList args;
    const char *message;
  } cases[] = {
      {{"diff", "a.kwy", "missing.kwy"},
       "kwytool: cannot read missing.kwy: no such file or folder"},
      {{"diff", "a.kwy", "b.kwy", "--png", "x.png"},
       "kwytool diff: --png needs --fleet and --vehicle"},
      {{"diff", "a.kwy", "b.kwy", "--fleet", "0"},
       "kwytool diff: --fleet and --vehicle go with --png"},
      {{"diff", "a.kwy", "b.kwy", "--png", "x.png", "--fleet", "5", "--vehicle", "0"},
       "kwytool: a.kwy has no fleet 5"},
      {{"diff", "a.kwy", "b.kwy", "--png", "x.png", "--fleet", "0", "--vehicle", "0", "--layer",
        "1"},
       "kwytool: vehicle 0 of fleet 0 of a.kwy has no layer 1"},
      {{"diff", "a.kwy"}, "kwytool diff: B.kwy is missing"},
      {{"diff", "-", "-"},
       "kwytool diff: standard input holds one document: A.kwy and B.kwy cannot both be -"},
  };
  // Unreadable files, missing fleets or layers and wrong options share status 2. The newline makes
  // the message match the whole first line; a usage text may follow.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun run = KwyTool(c.args, {.workingDirectory = dir.path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.startsWith(QLatin1String(c.message) + '\n')) << run.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}
