// Two programs saving one document at once: each save holds the document's
// lock from its first look into the folder to its last change, so the
// second waits for the first and the document is, whole, the one saved
// last, never one's document file with the other's zoom files.
#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/model_samples.h"
#include "support/tool_run.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

// The document file's bytes and the zoom record of every present zoom
// layer, in order: two documents that open the same have the same.
QByteArray Fingerprint(const TDocument &doc) {
  QByteArray bytes = DocumentBytes(doc);
  for (const auto &fleet : doc.Fleets)
    for (const auto &vehicle : fleet->Vehicles)
      for (const int layer : {LayerZoom2, LayerZoom4}) {
        bytes += char(vehicle->ZoomPresent[layer]);
        if (vehicle->ZoomPresent[layer])
          bytes += ZoomRecordBytes(*vehicle, layer);
      }
  return bytes;
}

QByteArray Opened(const QString &path) {
  TDocument doc;
  doc.FileName = path;
  const FileOutcome outcome = LoadDocument(doc);
  EXPECT_TRUE(outcome.ok) << path.toStdString();
  return Fingerprint(doc);
}

QProcess *StartConvert(const QString &from, const QString &to) {
  auto *process = new QProcess;
  process->setProcessEnvironment(EnvironmentWithoutDisplay());
  process->start(qEnvironmentVariable("KWY_BIN_DIR") + QStringLiteral("/kwytool"),
                 {QStringLiteral("convert"), from, to});
  return process;
}

} // namespace

TEST(SaveRace, TwoConvertsOntoOneDocumentLeaveOneSourceWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Two sources whose zoom files differ in place and content: the first
  // has zoom layers where the second has none, and the other way round.
  // Large enough (48 zoom files each) that two saves overlap.
  constexpr int Vehicles = 16;
  const auto fill = [](TDocument &doc, int seed) {
    for (int f = 0; f < 2; ++f) {
      auto fleet = std::make_unique<TFleet>();
      fleet->Name = QStringLiteral("Fleet %1").arg(f);
      for (int v = 0; v < Vehicles; ++v) {
        const bool odd = (v + seed) % 2 == 1;
        fleet->Vehicles.push_back(SampleVehicle(seed + f * Vehicles + v, true, odd));
      }
      doc.Fleets.push_back(std::move(fleet));
    }
  };
  TDocument a;
  fill(a, 0);
  a.FileName = dir.filePath("a.kwy");
  ASSERT_TRUE(SaveDocument(a).ok);
  TDocument b;
  fill(b, 1);
  b.InfoText = QStringLiteral("the other source");
  b.FileName = dir.filePath("b.kwy");
  ASSERT_TRUE(SaveDocument(b).ok);
  const QByteArray sourceA = Opened(a.FileName);
  const QByteArray sourceB = Opened(b.FileName);
  ASSERT_NE(sourceA, sourceB);

  const QString target = dir.filePath("target.kwy");
  constexpr int Runs = 30;
  int asA = 0;
  int asB = 0;
  for (int run = 0; run < Runs; ++run) {
    SCOPED_TRACE(run);
    std::unique_ptr<QProcess> first(StartConvert(a.FileName, target));
    std::unique_ptr<QProcess> second(StartConvert(b.FileName, target));
    for (QProcess *process : {first.get(), second.get()}) {
      ASSERT_TRUE(process->waitForFinished(60'000));
      EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    const QByteArray result = Opened(target);
    ASSERT_TRUE(result == sourceA || result == sourceB) << "a mixed document";
    (result == sourceA ? asA : asB) += 1;
  }
  // Which one saved last, for whoever looks into the race.
  RecordProperty("saved last: the first source", asA);
  RecordProperty("saved last: the second source", asB);
}
