// The history of a document's lists on a full document (ten fleets of
// sixteen typical vehicles with a zoom 2 layer): the memory its twenty steps
// hold against the document's own, at most twice that, for cuts and pastes
// of every fleet, for the most removals twenty steps can make, and for moves
// and renames; and the time to take back and make again the removal of a
// full fleet, within a quarter of a 60 Hz frame.

#include "bench_figures.h"
#include "bench_memory.h"
#include "bench_vehicles.h"

#include "core/clipboard/clipboard_records.h"
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/lists/document_history.h"
#include "core/lists/list_commands.h"

#include <QCoreApplication>

#include <cstdlib>
#include <functional>

using namespace kwy;

namespace {

std::unique_ptr<TFleet> FullFleet(int n) {
  auto fleet = std::make_unique<TFleet>();
  fleet->Name = QStringLiteral("Fleet %1").arg(n);
  for (int v = 0; v < MaxVehiclesPerFleet; ++v)
    fleet->Vehicles.push_back(bench::TypicalVehicle(true));
  return fleet;
}

void FillFullDocument(TDocument &doc) {
  for (int f = 0; f < MaxFleets; ++f)
    doc.Fleets.push_back(FullFleet(f));
}

void Record(DocumentHistory &history, ListEdit edit) {
  if (!edit.Done())
    std::abort();
  history.Add(std::move(edit.step), ListCommand::PasteFleet);
}

// Cut and Paste through the clipboard's fleet record, as the file window
// makes them.
QByteArray Cut(TDocument &doc, DocumentHistory &history, int index) {
  ByteWriter out;
  WriteFleetRecord(out, *doc.Fleets[std::size_t(index)]);
  Record(history, RemoveFleet(doc, index));
  return out.Take();
}

void Paste(TDocument &doc, DocumentHistory &history, int index, const QByteArray &record) {
  // Each paste takes its own block from the clipboard, and a pasted vehicle
  // keeps its layers as the block holds them.
  const QByteArray block(record.constData(), record.size());
  ByteReader in(block);
  std::unique_ptr<TFleet> fleet = ReadFleetRecord(in);
  Record(history, InsertFleet(doc, index, fleet));
}

// Twenty steps: each fleet cut and pasted back at the end.
void CutAndPasteEveryFleet(TDocument &doc, DocumentHistory &history) {
  for (int f = 0; f < MaxFleets; ++f)
    Paste(doc, history, -1, Cut(doc, history, 0));
}

// Twenty steps, fifteen of them removals: every fleet removed, then five
// fleets pasted and removed again. The history holds one and a half documents.
void MostRemovals(TDocument &doc, DocumentHistory &history) {
  const QByteArray record = [&] {
    ByteWriter out;
    WriteFleetRecord(out, *doc.Fleets[0]);
    return out.Take();
  }();
  for (int f = 0; f < MaxFleets; ++f)
    Record(history, RemoveFleet(doc, 0));
  for (int n = 0; n < 5; ++n) {
    Paste(doc, history, 0, record);
    Record(history, RemoveFleet(doc, 0));
  }
}

// Twenty steps that take nothing out of the document; in a full document a
// vehicle moves only within its fleet.
void MovesAndRenames(TDocument &doc, DocumentHistory &history) {
  for (int n = 0; n < 5; ++n) {
    Record(history, MoveFleet(doc, 0, MaxFleets - 1));
    Record(history, MoveVehicle(doc, {0, 0}, {0, MaxVehiclesPerFleet - 1}));
    Record(history, RenameFleet(doc, 1, QStringLiteral("Renamed %1").arg(n)));
    Record(history, MoveVehicle(doc, {2, 5}, {2, 0}));
  }
}

struct Scenario {
  const char *label;
  std::function<void(TDocument &, DocumentHistory &)> steps;
};

// The heap the history's steps hold once they are made, over the heap the
// full document took: what goes when the history is cleared.
double HistoryOverDocument(const Scenario &scenario) {
  const std::size_t start = bench::HeapBytes();
  TDocument doc;
  FillFullDocument(doc);
  const std::size_t document = bench::HeapBytes() - start;
  DocumentHistory history;
  scenario.steps(doc, history);
  if (history.Size() != DocumentHistory::StepCount)
    std::abort();
  const std::size_t withHistory = bench::HeapBytes();
  history.Clear();
  const std::size_t held = withHistory - bench::HeapBytes();
  return double(held) / double(document);
}

void UndoRedoFleetRemoval(benchmark::State &state) {
  TDocument doc;
  FillFullDocument(doc);
  DocumentHistory history;
  Record(history, RemoveFleet(doc, 3));
  for (auto _ : state) {
    benchmark::DoNotOptimize(history.Undo(doc));
    benchmark::DoNotOptimize(history.Redo(doc));
  }
}

BENCHMARK(UndoRedoFleetRemoval)->Unit(benchmark::kMicrosecond);

constexpr double WellInsideFrameMicros = bench::FrameMicros / 4;
constexpr double MemoryLimit = 2.0;

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // Measured first, while the allocator holds nothing from the benchmarks.
  const Scenario scenarios[] = {
      {"document history: memory of 20 cuts and pastes", CutAndPasteEveryFleet},
      {"document history: memory of 20 steps, 15 removals", MostRemovals},
      {"document history: memory of 20 moves and renames", MovesAndRenames},
  };
  std::vector<bench::Figure> memory;
  if (bench::HeapBytes() > 0)
    for (const Scenario &scenario : scenarios)
      memory.push_back(bench::WithinRatio(scenario.label, HistoryOverDocument(scenario),
                                          MemoryLimit, "the document's own"));
  return bench::RunWithFigures(argc, argv, [&](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    if (const double micros = t.Micros("UndoRedoFleetRemoval"); micros > 0)
      figures.push_back(bench::WithinTime("document history: undo + redo of a fleet removal",
                                          micros, WellInsideFrameMicros,
                                          "a quarter of a 60 Hz frame"));
    figures.insert(figures.end(), memory.begin(), memory.end());
    return figures;
  });
}
