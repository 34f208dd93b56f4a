// The view sheets as two game libraries' sprite sheet parsers read them
// (pixi.js 8 and Phaser 4 from the npm registry, never part of this tree):
// every view a frame under its name, at its place in the picture. The
// libraries are looked for in KWY_SHEET_PARSERS, or in the cache folder that
// scripts/sheet-parsers installs them into; without them, or without node,
// the test is skipped, unless KWY_REQUIRE_SHEET_PARSERS is set (the package
// stage of scripts/test sets it).
#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/sheet/sheet_description.h"
#include "core/sheet/sheet_layout.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;

namespace {

QString ParsersFolder() {
  const QString given = qEnvironmentVariable("KWY_SHEET_PARSERS");
  if (!given.isEmpty())
    return given;
  const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  return (cache.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : cache) +
         QStringLiteral("/kwyedit/sheet-parsers");
}

QString Example(const QString &name) {
  return qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/examples/") + name;
}

class SheetParsersTest : public ::testing::Test {
protected:
  void SetUp() override {
    node = QStandardPaths::findExecutable(QStringLiteral("node"));
    modules = ParsersFolder() + QStringLiteral("/node_modules");
    QString missing;
    if (node.isEmpty())
      missing = QStringLiteral("node");
    for (const char *package : {"pixi.js", "phaser"})
      if (!QFile::exists(modules + u'/' + QLatin1String(package) + "/package.json"))
        missing += (missing.isEmpty() ? "" : ", ") + QLatin1String(package);
    if (!missing.isEmpty()) {
      if (qEnvironmentVariableIsSet("KWY_REQUIRE_SHEET_PARSERS"))
        FAIL() << "missing: " << missing.toStdString() << " (scripts/sheet-parsers installs them)";
      GTEST_SKIP() << "missing: " << missing.toStdString()
                   << "; scripts/sheet-parsers installs them";
    }
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"example.kwy", "example-00-01.fz2"})
      ASSERT_TRUE(QFile::copy(Example(name), dir.filePath(name)));
    doc.FileName = dir.filePath("example.kwy");
    ASSERT_TRUE(LoadDocument(doc).ok);
  }

  // The frames the parsers made of NAME.json, as "PARSER NAME X Y W H" lines.
  QStringList Frames(const QString &description) const {
    QProcess process;
    process.start(node, {qEnvironmentVariable("KWY_SOURCE_DIR") + "/tests/tool/sheet_parsers.mjs",
                         modules, description});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  }

  QString node;
  QString modules;
  QTemporaryDir dir;
  TDocument doc;
};

} // namespace

TEST_F(SheetParsersTest, EveryViewIsAFrameUnderItsNameAtItsPlace) {
  int sheets = 0;
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f)
    for (std::size_t v = 0; v < doc.Fleets[f]->Vehicles.size(); ++v)
      for (int layer = 0; layer < LayerCount; ++layer) {
        const TVehicle &vehicle = *doc.Fleets[f]->Vehicles[v];
        if (!vehicle.LayerPresent(layer))
          continue;
        SCOPED_TRACE(
            QStringLiteral("fleet %1 vehicle %2 layer %3").arg(f).arg(v).arg(layer).toStdString());
        const QString name =
            dir.filePath(QStringLiteral("sheet-%1-%2-%3").arg(f).arg(v).arg(layer));
        const ToolRun exported =
            KwyTool({"export-png", doc.FileName, "--fleet", QString::number(f), "--vehicle",
                     QString::number(v), "--layer", QString::number(layer), "-o", name});
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        const SheetLayout layout = LayOutSheet(vehicle, layer);
        QStringList expected;
        for (const char *parser : {"pixi", "phaser"}) {
          for (int view = 0; view < ViewCount; ++view) {
            const SheetRect &r = layout.views[std::size_t(view)];
            expected << QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(QLatin1String(parser), SheetFrameName(view))
                            .arg(r.x)
                            .arg(r.y)
                            .arg(r.width)
                            .arg(r.height);
          }
        }
        EXPECT_EQ(Frames(name + ".json").join(u'\n').toStdString(),
                  expected.join(u'\n').toStdString());
        ++sheets;
      }
  EXPECT_GE(sheets, 4);
}
