// Load time and memory of documents of 1, 10 and 100 typical coaches (normal
// layer; fleets of at most ten). Target: cost that grows linearly, so the
// cost per vehicle of the largest document is at most 1.5 times that of the
// one ten times smaller.

#include "bench_figures.h"
#include "bench_files.h"
#include "bench_memory.h"

#include "core/formats/document_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <map>

using namespace kwy;

namespace {

constexpr int Sizes[] = {1, 10, 100};
constexpr int FleetSize = 10;

struct Fixture {
  QTemporaryDir dir;
  std::map<int, QString> paths;

  Fixture() {
    for (const int n : Sizes) {
      TDocument doc;
      bench::FillDocument(doc, std::max(1, n / FleetSize), std::min(n, FleetSize));
      doc.FileName = dir.filePath(QStringLiteral("vehicles%1.kwy").arg(n));
      SaveDocument(doc);
      paths[n] = doc.FileName;
    }
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

void Load(benchmark::State &state) {
  bench::LoadEachIteration(state, TheFixture().paths[int(state.range(0))]);
}
BENCHMARK(Load)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Heap bytes a loaded document of `n` vehicles holds.
double DocumentBytes(int n) {
  const std::size_t before = bench::HeapBytes();
  TDocument doc;
  doc.FileName = TheFixture().paths[n];
  LoadDocument(doc);
  return double(bench::HeapBytes() - before);
}

constexpr double LinearLimit = 1.5;

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    std::map<int, double> micros, bytes;
    for (const int n : Sizes) {
      micros[n] = t.micros(bench::ArgName("Load", n));
      bytes[n] = DocumentBytes(n);
      figures.push_back({"scaling: load " + std::to_string(n) + " vehicles", micros[n], "us", 0});
      figures.push_back(
          {"scaling: memory " + std::to_string(n) + " vehicles", bytes[n] / 1024, "KB", 0});
    }
    if (micros[10] > 0)
      figures.push_back({"scaling: load per vehicle, 100 / 10 vehicles",
                         (micros[100] / 100) / (micros[10] / 10), "x", LinearLimit});
    if (bytes[10] > 0)
      figures.push_back({"scaling: memory per vehicle, 100 / 10 vehicles",
                         (bytes[100] / 100) / (bytes[10] / 10), "x", LinearLimit});
    return figures;
  });
}
