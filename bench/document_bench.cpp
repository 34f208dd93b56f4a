// Loading and saving documents against reading and writing the same files
// with plain C library calls, warm cache: a large document (10 fleets of 16
// coaches, normal layer only) and a zoom-heavy one (16 coaches with both zoom
// layers: the document and 32 zoom files). Saving writes every file, as the
// first save of a document does, and the plain writes take the same care
// (temporary file, flush to the disk, rename). Target: at most 3 times the
// plain file time.

#include "bench_figures.h"
#include "bench_files.h"

#include "core/formats/document_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace kwy;

namespace {

struct DocumentCase {
  const char *label;
  QString path;
  std::unique_ptr<bench::PlainFiles> plain;
};

struct Fixture {
  QTemporaryDir dir;
  std::vector<DocumentCase> cases;

  Fixture() {
    const struct {
      const char *label, *name;
      int fleets, vehicles;
      bool zoom;
    } shapes[] = {{"10 fleets x 16 vehicles", "large", 10, 16, false},
                  {"16 vehicles with zoom 2 and 4", "zoomed", 1, 16, true}};
    for (const auto &shape : shapes) {
      TDocument doc;
      bench::FillDocument(doc, shape.fleets, shape.vehicles, shape.zoom);
      QDir(dir.path()).mkdir(QString::fromLatin1(shape.name));
      doc.FileName = dir.filePath(QString::fromLatin1(shape.name) + u'/' +
                                  QString::fromLatin1(shape.name) + QStringLiteral(".kwy"));
      SaveDocument(doc);
      const QString plainFolder = dir.filePath(QString::fromLatin1(shape.name) + "-plain");
      QDir().mkpath(plainFolder);
      cases.push_back(
          {shape.label, doc.FileName,
           std::make_unique<bench::PlainFiles>(plainFolder, bench::DocumentFiles(doc.FileName))});
    }
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

DocumentCase &Case(const benchmark::State &state) {
  return TheFixture().cases[std::size_t(state.range(0))];
}

void SetBytes(benchmark::State &state) {
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(Case(state).plain->bytes()));
}

void Load(benchmark::State &state) {
  bench::LoadEachIteration(state, Case(state).path);
  SetBytes(state);
}

void PlainRead(benchmark::State &state) {
  bench::PlainFiles &plain = *Case(state).plain;
  for (auto _ : state)
    benchmark::DoNotOptimize(plain.readAll());
  SetBytes(state);
}

void Save(benchmark::State &state) {
  TDocument doc;
  doc.FileName = Case(state).path;
  LoadDocument(doc);
  for (auto _ : state) {
    // Every zoom file is written again, as after editing every zoom layer.
    for (const auto &fleet : doc.Fleets)
      for (const auto &vehicle : fleet->Vehicles)
        vehicle->ZoomModified = vehicle->ZoomPresent;
    doc.Modified = true;
    if (!SaveDocument(doc).ok)
      state.SkipWithError("save failed");
  }
  SetBytes(state);
}

void PlainWrite(benchmark::State &state) {
  const bench::PlainFiles &plain = *Case(state).plain;
  for (auto _ : state)
    if (!plain.writeAll())
      state.SkipWithError("write failed");
  SetBytes(state);
}

BENCHMARK(Load)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

constexpr double RatioLimit = 3.0;

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    for (int i = 0; i < 2; ++i) {
      const std::string label = TheFixture().cases[std::size_t(i)].label;
      const double load = t.micros(bench::ArgName("Load", i));
      const double read = t.micros(bench::ArgName("PlainRead", i));
      const double save = t.micros(bench::ArgName("Save", i));
      const double write = t.micros(bench::ArgName("PlainWrite", i));
      if (load > 0 && read > 0)
        figures.push_back({"load " + label + " / plain read", load / read, "x", RatioLimit});
      if (save > 0 && write > 0)
        figures.push_back({"save " + label + " / plain write", save / write, "x", RatioLimit});
    }
    return figures;
  });
}
