// Opening the largest document a file can hold in practice: more fleets and
// vehicles than the editing commands allow, every vehicle with both zoom
// layers. Target: the memory it takes stays within the model's own size (the
// buffers of its layers, about 3.2 MB per vehicle) and a little more; the
// time to open it is reported.

#include "bench_figures.h"
#include "bench_files.h"

#include "core/formats/document_file.h"
#include "support/model_samples.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace kwy;

namespace {

constexpr int Fleets = MaxFleets + 2;
constexpr int VehiclesPerFleet = MaxVehiclesPerFleet + 2;
// What the program may hold beyond the model while a document is open: the
// file's bytes while it is read, a zoom file at a time, and the allocator's
// own bookkeeping.
constexpr double MemoryLimit = 1.15;

struct BenchDocument {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("largest.kwy"));
  std::uint64_t modelBytes = 0;

  BenchDocument() {
    TDocument doc;
    doc.FileName = path;
    for (int f = 0; f < Fleets; ++f) {
      auto fleet = std::make_unique<TFleet>();
      fleet->Name = QStringLiteral("Fleet %1").arg(f);
      for (int v = 0; v < VehiclesPerFleet; ++v) {
        fleet->Vehicles.push_back(test::SampleVehicle(f + v, true, true));
        for (int layer = 0; layer < LayerCount; ++layer)
          modelBytes += LayerMemoryBytes(layer);
      }
      doc.Fleets.push_back(std::move(fleet));
    }
    if (!SaveDocument(doc).ok)
      std::abort();
  }
};

BenchDocument &Document() {
  static BenchDocument document;
  return document;
}

// Resident bytes of the process, 0 where the system does not tell.
double ResidentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly))
    return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

void BM_OpenLargestDocument(benchmark::State &state) {
  bench::LoadEachIteration(state, Document().path);
}
BENCHMARK(BM_OpenLargestDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const BenchDocument &bench = Document();
  // Measured first, while the allocator holds nothing from earlier loads.
  double held = 0;
  bool opened = false;
  const double before = ResidentBytes();
  {
    TDocument doc;
    doc.FileName = bench.path;
    opened = LoadDocument(doc).ok;
    held = ResidentBytes() - before;
  }
  return bench::RunWithFigures(argc, argv, [&](const bench::Timings &timings) {
    std::vector<bench::Figure> figures = {{"open 12 fleets x 18 zoomed vehicles",
                                           timings.micros("BM_OpenLargestDocument") / 1000, "ms",
                                           0},
                                          {"model of 12 fleets x 18 zoomed vehicles",
                                           double(bench.modelBytes) / (1024 * 1024), "MB", 0}};
    if (opened && before > 0)
      figures.push_back({"memory held / model", held / double(bench.modelBytes), "x", MemoryLimit});
    return figures;
  });
}
