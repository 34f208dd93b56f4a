// The undo history: taking a snapshot at the end of a stroke and restoring
// one (an undo step) for a coach with both zoom layers, each within a
// quarter of a 60 Hz frame, which leaves the rest of the frame to paint what
// changed; and the memory of a full history of eight snapshots of a typical
// coach after seven pen strokes, at most a tenth of eight whole copies of
// the vehicle, which a history without compact snapshots would hold.

#include "bench_figures.h"
#include "bench_memory.h"
#include "bench_vehicles.h"

#include "core/undo/undo_history.h"

#include <QCoreApplication>

using namespace kwy;

namespace {

// A pen stroke of a few dozen pixels across the left side of a layer.
void Stroke(TVehicle &v, int layer, int n, PixelWord word) {
  const ViewPixels side = v.ViewBuffer(1, layer);
  const ViewSize extent = v.ViewExtent(1, layer);
  for (int i = 0; i < 40; ++i) {
    const int x = (7 * n + i) % extent.width;
    const int y = side.height - 1 - (3 * n + i / 4) % extent.height;
    side.At(x, y) = word;
  }
}

constexpr PixelWord StrokeColors[] = {0x000000FF, 0x0000FF00};

// Bytes of a whole copy of a vehicle's pixels: every present layer.
std::size_t WholeCopyBytes(const TVehicle &v) {
  std::size_t bytes = 0;
  for (int layer = 0; layer < LayerCount; ++layer)
    if (v.LayerPresent(layer))
      bytes += std::size_t(LayerWords(layer)) * sizeof(PixelWord);
  return bytes;
}

void TakeAfterStroke(benchmark::State &state) {
  auto v = bench::TypicalVehicle(true, true);
  UndoHistory history;
  history.TakeSnapshot(*v, Snapshot::IfEmpty);
  int n = 0;
  for (auto _ : state) {
    Stroke(*v, LayerZoom4, n, StrokeColors[n % 2]);
    history.TakeSnapshot(*v, Snapshot::Always);
    ++n;
  }
}

void TakeFirst(benchmark::State &state) {
  auto v = bench::TypicalVehicle(true, true);
  for (auto _ : state) {
    UndoHistory history;
    history.TakeSnapshot(*v, Snapshot::IfEmpty);
    benchmark::DoNotOptimize(history.FilledSlots());
  }
}

void Restore(benchmark::State &state) {
  auto v = bench::TypicalVehicle(true, true);
  UndoHistory history;
  history.TakeSnapshot(*v, Snapshot::IfEmpty);
  Stroke(*v, LayerZoom4, 0, StrokeColors[0]);
  history.TakeSnapshot(*v, Snapshot::Always);
  bool undo = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(undo ? history.Undo(*v) : history.Redo(*v));
    undo = !undo;
  }
}

BENCHMARK(TakeAfterStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(TakeFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(Restore)->Unit(benchmark::kMillisecond);

// A quarter of a 60 Hz frame.
constexpr double WellInsideFrameMicros = bench::FrameMicros / 4;
constexpr double MemoryLimit = 0.1;

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    const struct {
      const char *benchmark, *what;
    } steps[] = {{"TakeAfterStroke", "undo: snapshot after a stroke, zoom 2 + 4"},
                 {"TakeFirst", "undo: first snapshot, zoom 2 + 4"},
                 {"Restore", "undo: restore, zoom 2 + 4"}};
    for (const auto &step : steps)
      if (const double micros = t.Micros(step.benchmark); micros > 0)
        figures.push_back(bench::WithinTime(step.what, micros, WellInsideFrameMicros,
                                            "a quarter of a 60 Hz frame"));

    // Eight snapshots: the state before the first stroke and after each of
    // seven strokes.
    auto v = bench::TypicalVehicle();
    const std::size_t heapBefore = bench::HeapBytes();
    UndoHistory history;
    history.TakeSnapshot(*v, Snapshot::IfEmpty);
    for (int n = 0; n < UndoHistory::SlotCount - 1; ++n) {
      Stroke(*v, LayerNormal, n, StrokeColors[n % 2]);
      history.TakeSnapshot(*v, Snapshot::Always);
    }
    const double copies = double(UndoHistory::SlotCount * WholeCopyBytes(*v));
    // What the heap grew by, allocator overhead included; what the history
    // counts itself where the heap cannot be asked.
    const std::size_t heapAfter = bench::HeapBytes();
    const double held =
        heapAfter > heapBefore ? double(heapAfter - heapBefore) : double(history.MemoryBytes());
    figures.push_back(bench::WithinRatio(
        "undo: memory of a history of 8 snapshots", held / copies, MemoryLimit,
        "8 whole copies of the vehicle (" + bench::Size(copies) + ")", bench::Size(held)));
    return figures;
  });
}
