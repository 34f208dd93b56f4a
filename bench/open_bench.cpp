// Opening a document in a fresh process, as a user does: 10 fleets of 16
// coaches with both zoom layers (the document and 320 zoom files, warm in the
// file cache), against the floor any reader of the same files stands on:
// finding them, reading them whole and walking their runs once. And the
// memory the open document holds against the bytes of its files. Targets:
// the open within 30 ms and twice the floor, the memory within four times
// the bytes.

#include "bench_open.h"

#include <QTemporaryDir>

using namespace kwy;

namespace {

constexpr int Vehicles = MaxFleets * MaxVehiclesPerFleet;

struct Fixture {
  QTemporaryDir dir;
  QString path = bench::WriteZoomedDocument(dir.path(), QStringLiteral("large"), Vehicles);
  double bytes = bench::FilesBytes(bench::DocumentFiles(path));
  std::vector<double> heap;
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

void ColdOpen(benchmark::State &state) {
  bench::TimeChildren(state, bench::OpenChild, TheFixture().path, [](const bench::ChildResults &r) {
    TheFixture().heap.push_back(r.at("heap"));
  });
}

void Floor(benchmark::State &state) {
  bench::TimeChildren(state, bench::FloorChild, TheFixture().path,
                      [](const bench::ChildResults &) {});
}

BENCHMARK(ColdOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

constexpr double OpenMillisLimit = 30;
constexpr double FloorLimit = 2;
constexpr double MemoryLimit = 4;

} // namespace

int main(int argc, char **argv) {
  return bench::RunOpenBenchmarks(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    const double open = t.Micros("ColdOpen/iterations:3/manual_time");
    const double floor = t.Micros("Floor/iterations:3/manual_time");
    const Fixture &f = TheFixture();
    if (open > 0) {
      figures.push_back({"open 10 fleets x 16 zoomed vehicles, cold process", open / 1000, "ms",
                         OpenMillisLimit});
      if (floor > 0)
        figures.push_back(
            {"open / read the files and walk their runs", open / floor, "x", FloorLimit});
      figures.push_back(
          {"files of 10 fleets x 16 zoomed vehicles", f.bytes / (1024 * 1024), "MB", 0});
      figures.push_back({"memory after the open / the files' bytes",
                         bench::Median(f.heap) / f.bytes, "x", MemoryLimit});
    }
    return figures;
  });
}
