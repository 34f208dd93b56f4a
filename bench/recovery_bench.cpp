// The recovery copy of a document of 10 fleets of 16 coaches with both zoom
// layers: the part taken on the user interface thread (the snapshot) must
// not hold up input for more than a frame, 16 ms; the rest runs on the
// worker thread (encoding and writing the files), reported for information.
//
// Two states of the document: as opened (every layer in its stored form,
// which the snapshot shares), and with every layer of every vehicle edited
// (made pixels, which the snapshot encodes), the worst case. The edited
// document is copied in steps (RecoveryTiming::step); the figure is the
// longest step. Taken in one go, as a copy that is overdue is, it is
// reported for information.

#include "bench_figures.h"
#include "bench_files.h"

#include "core/recovery/recovery_copy.h"
#include "core/recovery/recovery_snapshot.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

using namespace kwy;

namespace {

constexpr int Fleets = 10;
constexpr int Vehicles = 16;

struct Fixture {
  QTemporaryDir dir;
  TDocument opened;
  TDocument edited;

  Fixture() {
    bench::FillDocument(edited, Fleets, Vehicles, true);
    edited.FileName = dir.filePath("set.kwy");
    edited.Named = true;
    edited.Modified = true;
    SaveDocument(edited);
    opened.FileName = edited.FileName;
    LoadDocument(opened);
    opened.Modified = true;
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

void Snapshot(benchmark::State &state, const TDocument &doc) {
  for (auto _ : state) {
    SnapshotBuilder builder(doc, doc.InfoText);
    builder.Step(RecoveryClock::time_point::max());
    benchmark::DoNotOptimize(builder.Take());
  }
}

void SnapshotAsOpened(benchmark::State &state) { Snapshot(state, TheFixture().opened); }
void SnapshotEditedInOneGo(benchmark::State &state) { Snapshot(state, TheFixture().edited); }

// The longest step of a copy of the edited document taken in steps, each
// iteration timed by its longest step.
void SnapshotEditedLongestStep(benchmark::State &state) {
  const TDocument &doc = TheFixture().edited;
  const RecoveryTiming timing;
  for (auto _ : state) {
    SnapshotBuilder builder(doc, doc.InfoText);
    std::chrono::duration<double> longest{0};
    for (bool done = false; !done;) {
      const auto start = RecoveryClock::now();
      done = builder.Step(start + timing.step);
      longest = std::max<std::chrono::duration<double>>(longest, RecoveryClock::now() - start);
    }
    state.SetIterationTime(longest.count());
    benchmark::DoNotOptimize(builder.Take());
  }
}

// The worker's part: the files of a copy of the edited document written.
void WriteCopy(benchmark::State &state) {
  SnapshotBuilder builder(TheFixture().edited, QString());
  builder.Step(RecoveryClock::time_point::max());
  const std::unique_ptr<TDocument> copy = builder.Take();
  const QString folder = TheFixture().dir.filePath("recovery/run/1");
  std::uint32_t generation = 0;
  for (auto _ : state)
    if (WriteRecoveryCopy(folder, *copy, {++generation, 0, {}}).problem != FileProblem::None)
      state.SkipWithError("write failed");
}

BENCHMARK(SnapshotAsOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(SnapshotEditedInOneGo)->Unit(benchmark::kMillisecond);
BENCHMARK(SnapshotEditedLongestStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WriteCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    const std::string shape = "10 fleets x 16 zoomed vehicles";
    std::vector<bench::Figure> figures;
    const auto add = [&](const char *benchmark, const std::string &label, double limit) {
      if (const double micros = t.Micros(benchmark); micros > 0)
        figures.push_back(limit > 0 ? bench::WithinTime(label, micros, limit, "a 60 Hz frame")
                                    : bench::Information(label, bench::Duration(micros)));
    };
    add("SnapshotAsOpened", "recovery copy, UI thread: " + shape + " as opened",
        bench::FrameMicros);
    add("SnapshotEditedLongestStep/manual_time",
        "recovery copy, UI thread: " + shape + " all edited, longest step", bench::FrameMicros);
    add("SnapshotEditedInOneGo", "recovery copy, UI thread: " + shape + " all edited, in one go",
        0);
    add("WriteCopy", "recovery copy, worker: " + shape + " written", 0);
    return figures;
  });
}
