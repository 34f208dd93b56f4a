// Saving a document, every file written as at its first save, against a
// durable copy of the same files with the C library (floors/durable_copy.h):
// each read whole, written under a temporary name, flushed to the disk and
// renamed, the folder flushed after the last. The save takes that care too
// and must make the bytes besides. Two documents, warm in the file cache:
// 10 fleets of 16 coaches with the normal layer only (one large file), and
// 16 coaches with both zoom layers (the document and 32 zoom files). And the
// flushes a save makes: one for each file written (the document, its zoom
// files and the save's journal) and one for the folder.

#include "bench_figures.h"
#include "bench_files.h"
#include "floors/durable_copy.h"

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
  std::vector<std::string> files; // the document's files
  std::string copyFolder;
};

struct Fixture {
  QTemporaryDir dir;
  std::vector<DocumentCase> cases;

  Fixture() {
    const struct {
      const char *label, *name;
      int fleets, vehicles;
      bool zoom;
    } shapes[] = {{"save 10 fleets × 16 vehicles", "large", 10, 16, false},
                  {"save 16 vehicles with zoom 2 and 4", "zoomed", 1, 16, true}};
    for (const auto &shape : shapes) {
      TDocument doc;
      bench::FillDocument(doc, shape.fleets, shape.vehicles, shape.zoom);
      const QString name = QString::fromLatin1(shape.name);
      QDir(dir.path()).mkdir(name);
      QDir(dir.path()).mkdir(name + QStringLiteral("-copy"));
      doc.FileName = dir.filePath(name + u'/' + name + QStringLiteral(".kwy"));
      SaveDocument(doc);
      cases.push_back(
          {shape.label, doc.FileName, bench::LocalPaths(bench::DocumentFiles(doc.FileName)),
           QFile::encodeName(dir.filePath(name + QStringLiteral("-copy"))).toStdString()});
    }
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

const DocumentCase &Case(const benchmark::State &state) {
  return TheFixture().cases[std::size_t(state.range(0))];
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
}

void DurableCopy(benchmark::State &state) {
  const DocumentCase &c = Case(state);
  std::vector<char> buffer;
  for (auto _ : state)
    if (!floors::DurableCopy(c.files, c.copyFolder, buffer))
      state.SkipWithError("copy failed");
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
BENCHMARK(DurableCopy)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenEmptyFleets)->Arg(120'000)->Arg(1'200'000)->Unit(benchmark::kMillisecond);

constexpr double FloorLimit = 1.5;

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
      const DocumentCase &c = TheFixture().cases[std::size_t(i)];
      const double save = t.Micros(bench::ArgName("Save", i));
      const double copy = t.Micros(bench::ArgName("DurableCopy", i));
      if (save > 0 && copy > 0)
        figures.push_back(bench::AgainstFloor(c.label, save, copy, FloorLimit,
                                              "a durable copy of its " +
                                                  std::to_string(c.files.size()) + " file(s)"));
    }
    if (flushes > 0)
      figures.push_back(bench::WithinRatio(
          "save: flushes to the disk, over one per file written and one for the folder", flushes,
          1.0));
    return figures;
  });
}
