#pragma once

// Opening a document with its zoom files in a fresh process, and the floor
// any reader of the same files stands on: reading them whole and walking
// their runs once. Children of the open and scaling benchmarks.

#include "bench_children.h"
#include "bench_files.h"
#include "bench_memory.h"

#include "core/codec/run_codec.h"
#include "core/files/document_file.h"
#include "core/files/zoom_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstring>

namespace kwy::bench {

inline constexpr const char *OpenChild = "open";
inline constexpr const char *FloorChild = "floor";

// A document of `vehicles` typical coaches in fleets of MaxVehiclesPerFleet,
// every one with both zoom layers, under `folder`/`name`.kwy. One coach is
// drawn and saved once; the document holds copies of its normal layer and
// each position gets copies of its zoom files, so that even a thousand
// vehicles are written without making a thousand sets of zoom layers.
inline QString WriteZoomedDocument(const QString &folder, const QString &name, int vehicles) {
  QDir(folder).mkpath(QStringLiteral("source"));
  TDocument source;
  source.FileName = folder + QStringLiteral("/source/") + name + QStringLiteral(".kwy");
  source.Fleets.push_back(std::make_unique<TFleet>());
  source.Fleets[0]->Vehicles.push_back(TypicalVehicle(true, true));
  if (!SaveDocument(source).ok)
    return {};
  const TVehicle &coach = *source.Fleets[0]->Vehicles[0];

  TDocument doc;
  doc.FileName = folder + u'/' + name + QStringLiteral(".kwy");
  doc.InfoText = QStringLiteral("Benchmark set");
  for (int i = 0; i < vehicles; ++i) {
    if (i % MaxVehiclesPerFleet == 0) {
      doc.Fleets.push_back(std::make_unique<TFleet>());
      doc.Fleets.back()->Name = QStringLiteral("Fleet %1").arg(doc.Fleets.size());
    }
    auto copy = std::make_unique<TVehicle>();
    copy->Length = coach.Length;
    copy->SideHeight[LayerNormal] = coach.SideHeight[LayerNormal];
    copy->Width[LayerNormal] = coach.Width[LayerNormal];
    copy->FrontHeight[LayerNormal] = coach.FrontHeight[LayerNormal];
    copy->Flags[LayerNormal] = coach.Flags[LayerNormal];
    copy->Info = coach.Info;
    std::copy_n(coach.LayerPixels(LayerNormal), LayerWords(LayerNormal),
                copy->LayerPixels(LayerNormal));
    doc.Fleets.back()->Vehicles.push_back(std::move(copy));
  }
  if (!SaveDocument(doc).ok)
    return {};
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f)
    for (std::size_t v = 0; v < doc.Fleets[f]->Vehicles.size(); ++v)
      for (const int layer : {LayerZoom2, LayerZoom4}) {
        const QString to = ZoomBaseName(doc.FileName, int(f), int(v)) + ZoomExtension(layer);
        QFile::remove(to);
        if (!QFile::copy(ZoomBaseName(source.FileName, 0, 0) + ZoomExtension(layer), to))
          return {};
      }
  return doc.FileName;
}

inline double FilesBytes(const QStringList &paths) {
  double bytes = 0;
  for (const QString &path : paths)
    bytes += double(QFileInfo(path).size());
  return bytes;
}

// Child: opens the document, reporting the seconds and the heap bytes the
// open document holds.
inline int RunOpenChild(const QString &path) {
  const std::size_t before = HeapBytes();
  QElapsedTimer timer;
  timer.start();
  TDocument doc;
  doc.FileName = path;
  if (!LoadDocument(doc).ok)
    return 1;
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  PrintResult("seconds", seconds);
  PrintResult("heap", double(HeapBytes() - before));
  return 0;
}

// The pixels a walk of stored words covers, reading each control word as a
// run and every other word as one pixel: what any reader of the files must
// do at the least, without telling the parts of a file apart.
inline std::uint64_t WalkRuns(const char *bytes, std::size_t size) {
  std::uint64_t pixels = 0;
  std::size_t i = 0;
  while (i + 4 <= size) {
    std::uint32_t word;
    std::memcpy(&word, bytes + i, 4);
    i += 4;
    if (!IsRunControl(word)) {
      ++pixels;
      continue;
    }
    pixels += (word & 0xFF) + 2;
    if (!(word & RunTransparentBit))
      i += 4;
  }
  return pixels;
}

// Child: finds the document's files, reads each with the C library and walks
// its runs, reporting the seconds.
inline int RunFloorChild(const QString &path) {
  QElapsedTimer timer;
  timer.start();
  std::vector<char> buffer;
  std::uint64_t pixels = 0;
  for (const QString &file : DocumentFiles(path)) {
    const std::size_t size = PlainRead(QFile::encodeName(file), buffer);
    pixels += WalkRuns(buffer.data(), size);
  }
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  PrintResult("seconds", seconds);
  PrintResult("pixels", double(pixels));
  return 0;
}

// Runs the child mode of the command line, if it names one: the exit status,
// or -1 for none.
inline int RunOpenChildMode(int argc, char **argv) {
  const std::string mode = ChildMode(argc, argv);
  if (mode.empty() || argc < 3)
    return -1;
  QCoreApplication app(argc, argv);
  const QString path = QString::fromLocal8Bit(argv[2]);
  if (mode == OpenChild)
    return RunOpenChild(path);
  if (mode == FloorChild)
    return RunFloorChild(path);
  return 2;
}

// The main of an open benchmark: a child's work when the command line names
// one, else the benchmarks and their figures.
inline int RunOpenBenchmarks(int argc, char **argv,
                             const std::function<std::vector<Figure>(const Timings &)> &figures) {
  if (const int child = RunOpenChildMode(argc, argv); child >= 0)
    return child;
  QCoreApplication app(argc, argv);
  return RunWithFigures(argc, argv, figures);
}

// One iteration per child, its own time as the iteration's; `each` sees what
// every child reported.
template <typename Each>
void TimeChildren(benchmark::State &state, const char *mode, const QString &path, Each each) {
  for (auto _ : state) {
    const ChildResults results = RunChild({ChildArgument(mode), path});
    if (results.empty()) {
      state.SkipWithError("the child failed");
      break;
    }
    state.SetIterationTime(results.at("seconds"));
    each(results);
  }
}

} // namespace kwy::bench
