// Opening documents of 10, 100 and 1000 typical coaches with both zoom layers
// each (fleets of 16), every open in a fresh process. Target: time and memory
// that grow linearly, so that the cost per vehicle of a document is at most
// 1.3 times that of the one ten times smaller.

#include "bench_open.h"

#include <QTemporaryDir>

#include <map>

using namespace kwy;

namespace {

constexpr int Sizes[] = {10, 100, 1000};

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

void ColdOpen(benchmark::State &state) {
  const int n = int(state.range(0));
  bench::TimeChildren(
      state, bench::OpenChild, TheFixture().paths[n],
      [n](const bench::ChildResults &r) { TheFixture().heap[n].push_back(r.at("heap")); });
}
BENCHMARK(ColdOpen)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

constexpr double LinearLimit = 1.3;

} // namespace

int main(int argc, char **argv) {
  return bench::RunOpenBenchmarks(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    std::map<int, double> micros, bytes;
    for (const int n : Sizes) {
      micros[n] = t.Micros("ColdOpen/" + std::to_string(n) + "/iterations:2/manual_time");
      bytes[n] = bench::Median(TheFixture().heap[n]);
      const std::string size = std::to_string(n) + " zoomed vehicles";
      figures.push_back({"scaling: open " + size, micros[n] / 1000, "ms", 0});
      figures.push_back({"scaling: memory " + size, bytes[n] / (1024 * 1024), "MB", 0});
    }
    for (std::size_t i = 1; i < std::size(Sizes); ++i) {
      const int small = Sizes[i - 1], large = Sizes[i];
      const std::string step = std::to_string(large) + " / " + std::to_string(small);
      if (micros[small] > 0 && micros[large] > 0)
        figures.push_back({"scaling: open per vehicle, " + step,
                           (micros[large] / large) / (micros[small] / small), "x", LinearLimit});
      if (bytes[small] > 0 && bytes[large] > 0)
        figures.push_back({"scaling: memory per vehicle, " + step,
                           (bytes[large] / large) / (bytes[small] / small), "x", LinearLimit});
    }
    return figures;
  });
}
