// Saving documents against writing the same files with plain C library calls
// that take the same care (temporary file, flush to the disk, rename, the
// folder flushed after the last), warm cache: a large document (10 fleets of 16 coaches,
// normal layer only) and a zoom-heavy one (16 coaches with both zoom layers:
// the document and 32 zoom files). Saving writes every file, as the first
// save of a document does. Target: at most 3 times the plain writes. And the
// flushes a save makes: one for each file written (the document, the zoom
// files and the save's journal) and one for the folder, with the journal.

#include "bench_figures.h"
#include "bench_files.h"

#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "support/many_fleets.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#if defined(__linux__)
#include <dlfcn.h>
#endif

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
                          std::int64_t(Case(state).plain->Bytes()));
}

// Every zoom file is written again, as after editing every zoom layer.
void MarkEverythingChanged(TDocument &doc) {
  for (const auto &fleet : doc.Fleets)
    for (const auto &vehicle : fleet->Vehicles)
      vehicle->ZoomModified = vehicle->ZoomPresent;
  doc.Modified = true;
}

void Save(benchmark::State &state) {
  TDocument doc;
  doc.FileName = Case(state).path;
  LoadDocument(doc);
  for (auto _ : state) {
    MarkEverythingChanged(doc);
    if (!SaveDocument(doc).ok)
      state.SkipWithError("save failed");
  }
  SetBytes(state);
}

void PlainWrite(benchmark::State &state) {
  const bench::PlainFiles &plain = *Case(state).plain;
  for (auto _ : state)
    if (!plain.WriteAll())
      state.SkipWithError("write failed");
  SetBytes(state);
}

// Opening the most fleets a document under the cap holds (1.2 million empty
// ones, 24 MB): the reader's checks are n log n in them. Budget: well under a
// second, the time a user waits for a large document.
void OpenEmptyFleets(benchmark::State &state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("fleets.kwy");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(test::EmptyFleetsDocument(int(state.range(0)))) < 0) {
    state.SkipWithError("cannot write the document");
    return;
  }
  file.close();
  for (auto _ : state) {
    TDocument doc;
    doc.FileName = path;
    if (!LoadDocument(doc).ok) {
      state.SkipWithError("the document did not open");
      return;
    }
  }
}

BENCHMARK(Save)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenEmptyFleets)->Arg(120'000)->Arg(1'200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

constexpr double RatioLimit = 3.0;

// The flushes to the disk and the renames of the process, counted where the
// C library is reached through the dynamic linker: the program's own calls
// come here first.
struct FileCalls {
  int flushes = 0;
  int renames = 0;
};
FileCalls Calls;

} // namespace

#if defined(__linux__)
extern "C" {
int fsync(int fd) {
  ++Calls.flushes;
  static const auto next = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  return next(fd);
}
int fdatasync(int fd) {
  ++Calls.flushes;
  static const auto next = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
  return next(fd);
}
int rename(const char *from, const char *to) noexcept {
  ++Calls.renames;
  static const auto next =
      reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "rename"));
  return next(from, to);
}
}
#endif

namespace {

// Files a save writes besides those it renames into place: its journal,
// which it removes once the renames are done.
constexpr int JournalFiles = 1;

// One save of the zoomed document with every file written: its flushes over
// the files it wrote and one more; 0 where the calls are not counted.
double FlushesPerFileAndOne() {
  TDocument doc;
  doc.FileName = TheFixture().cases[1].path;
  if (!LoadDocument(doc).ok)
    return 0;
  MarkEverythingChanged(doc);
  Calls = {};
  if (!SaveDocument(doc).ok || Calls.renames == 0)
    return 0;
  return double(Calls.flushes) / double(Calls.renames + JournalFiles + 1);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const double flushes = FlushesPerFileAndOne();
  return bench::RunWithFigures(argc, argv, [flushes](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    for (int i = 0; i < 2; ++i) {
      const std::string label = TheFixture().cases[std::size_t(i)].label;
      const double save = t.Micros(bench::ArgName("Save", i));
      const double write = t.Micros(bench::ArgName("PlainWrite", i));
      if (save > 0 && write > 0)
        figures.push_back({"save " + label + " / plain write", save / write, "x", RatioLimit});
    }
    if (flushes > 0)
      figures.push_back({"save: flushes / (files written + 1)", flushes, "x", 1.0});
    return figures;
  });
}
