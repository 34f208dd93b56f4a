// Opening a document in a fresh process, as a user does: 10 fleets of 16
// coaches with both zoom layers (the document and 320 zoom files, warm in the
// file cache), and a document of 1000 such coaches to see that the time and
// the memory grow with the vehicles and no faster. Each open is a child
// process started afresh, which reports the time of the open and the heap
// the open document holds.

#include "bench_children.h"
#include "bench_files.h"
#include "bench_memory.h"

#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <map>

using namespace kwy;

namespace {

constexpr const char *OpenChild = "open";

constexpr int FullDocument = MaxFleets * MaxVehiclesPerFleet;
constexpr int Sizes[] = {FullDocument, 1000};

struct Fixture {
  QTemporaryDir dir;
  std::map<int, QString> paths;
  std::map<int, std::vector<double>> heap;

  Fixture() {
    for (const int n : Sizes)
      paths[n] = bench::WriteZoomedDocument(dir.filePath(QStringLiteral("set%1").arg(n)),
                                            QStringLiteral("vehicles%1").arg(n), n);
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

// Child: opens the document once, reporting the seconds and the heap bytes
// the open document holds.
int RunOpenChild(const QString &path) {
  const std::size_t before = bench::HeapBytes();
  QElapsedTimer timer;
  timer.start();
  TDocument doc;
  doc.FileName = path;
  if (!LoadDocument(doc).ok)
    return 1;
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  bench::PrintResult("seconds", seconds);
  bench::PrintResult("heap", double(bench::HeapBytes() - before));
  return 0;
}

// One iteration per child, its own time as the iteration's.
void ColdOpen(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    const bench::ChildResults results =
        bench::RunChild({bench::ChildArgument(OpenChild), TheFixture().paths[n]});
    if (results.empty()) {
      state.SkipWithError("the child failed");
      break;
    }
    state.SetIterationTime(results.at("seconds"));
    TheFixture().heap[n].push_back(results.at("heap"));
  }
}
BENCHMARK(ColdOpen)
    ->Arg(FullDocument)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

constexpr double OpenMicrosLimit = 30000;
constexpr double MemoryLimit = 2;
// Per vehicle, the large document may cost this much more than the full one.
constexpr double LinearLimit = 1.3;

} // namespace

int main(int argc, char **argv) {
  if (bench::ChildMode(argc, argv) == OpenChild && argc > 2) {
    QCoreApplication app(argc, argv);
    return RunOpenChild(QString::fromLocal8Bit(argv[2]));
  }
  QCoreApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    std::map<int, double> micros, bytes;
    for (const int n : Sizes) {
      micros[n] = t.Micros("ColdOpen/" + std::to_string(n) + "/iterations:3/manual_time");
      bytes[n] = bench::Median(TheFixture().heap[n]);
    }
    const int full = FullDocument, large = Sizes[1];
    if (micros[full] <= 0 || micros[large] <= 0)
      return figures;
    const double files = bench::FilesBytes(bench::DocumentFiles(TheFixture().paths[full]));
    figures.push_back(bench::WithinTime("open 10 fleets × 16 zoomed vehicles, fresh process",
                                        micros[full], OpenMicrosLimit, "under two 60 Hz frames"));
    figures.push_back(bench::WithinRatio(
        "memory of that open document", bytes[full] / files, MemoryLimit,
        "the bytes of its files (" + bench::Size(files) + ")", bench::Size(bytes[full])));
    const std::string step = std::to_string(large) + " vehicles, per vehicle";
    figures.push_back(
        bench::WithinRatio("open " + step, (micros[large] / large) / (micros[full] / full),
                           LinearLimit, "the full document's", bench::Duration(micros[large])));
    figures.push_back(bench::WithinRatio("memory " + step,
                                         (bytes[large] / large) / (bytes[full] / full), LinearLimit,
                                         "the full document's", bench::Size(bytes[large])));
    return figures;
  });
}
