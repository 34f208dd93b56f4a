// kwytool from the outside, started afresh each time as a user starts it,
// against a floor program that does the least any tool does with the same
// files, in the same run (warm in the file cache):
//
// - info on a document of 1000 coaches with both zoom layers (fleets of 16,
//   2001 files), within 3 times read_floor reading the same files;
// - dump --pixels on the full document (10 fleets of 16 such coaches), which
//   hashes every word of every layer, within 1.5 times sha256sum of a file
//   of the same bytes; and the most memory it holds meanwhile;
// - render of the left side of a zoom 4 layer at screen zoom 8, and
//   export-png of that layer, a vehicle of the full document, each within
//   1.3 times png_floor reading the document's files and writing the same
//   pictures with libpng at the same level, as durably as the tool does.

#include "bench_children.h"
#include "bench_figures.h"
#include "bench_files.h"
#include "bench_program.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

using namespace kwy;

namespace {

// The view the editor's left side box shows by day.
constexpr int LeftSideView = 1;

// What png_floor takes for a picture: a line that says what it is, then its
// samples row by row (floors/png_floor.cpp).
QByteArray PictureOf(const QImage &image) {
  QByteArray bytes;
  QImage samples;
  if (image.format() == QImage::Format_Indexed8) {
    samples = image;
    bytes = QStringLiteral("palette %1 %2 %3\n")
                .arg(image.width())
                .arg(image.height())
                .arg(image.colorCount())
                .toLatin1();
    for (const QRgb rgb : image.colorTable())
      bytes.append(char(qRed(rgb))).append(char(qGreen(rgb))).append(char(qBlue(rgb)));
  } else if (image.hasAlphaChannel()) {
    samples = image.convertToFormat(QImage::Format_RGBA8888);
    bytes = QStringLiteral("rgba %1 %2\n").arg(image.width()).arg(image.height()).toLatin1();
  } else {
    samples = image.convertToFormat(QImage::Format_RGB888);
    bytes = QStringLiteral("rgb %1 %2\n").arg(image.width()).arg(image.height()).toLatin1();
  }
  const qsizetype row = qsizetype(samples.width()) * samples.depth() / 8;
  for (int y = 0; y < samples.height(); ++y)
    bytes.append(reinterpret_cast<const char *>(samples.constScanLine(y)), row);
  return bytes;
}

bool WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString Program(const char *name) {
  return QCoreApplication::applicationDirPath() + u'/' + QLatin1String(name);
}

constexpr const char *PrepareChild = "prepare";

QString ThousandPath(const QString &folder) {
  return folder + QStringLiteral("/thousand/thousand.kwy");
}
QString FullPath(const QString &folder) { return folder + QStringLiteral("/full/full.kwy"); }
QString HashedPath(const QString &folder) { return folder + QStringLiteral("/hashed.bin"); }

// Child: writes the documents into `folder`, and the bytes dump hashes in
// one file: every buffer of every present layer of every vehicle of the full
// document (as it hashes them where words are stored little-endian). It
// reports how many bytes those are. The work is done in a child so that the
// benchmark process stays small: a program it starts counts the largest
// size the benchmark ever had into the most memory it holds itself.
int RunPrepareChild(const QString &folder) {
  if (bench::WriteZoomedDocument(folder + QStringLiteral("/thousand"), QStringLiteral("thousand"),
                                 1000) != ThousandPath(folder) ||
      bench::WriteZoomedDocument(folder + QStringLiteral("/full"), QStringLiteral("full"),
                                 MaxFleets * MaxVehiclesPerFleet) != FullPath(folder))
    return 1;
  TDocument doc;
  doc.FileName = FullPath(folder);
  QFile file(HashedPath(folder));
  if (!LoadDocument(doc).ok || !file.open(QIODevice::WriteOnly))
    return 1;
  double bytes = 0;
  for (const auto &fleet : doc.Fleets)
    for (const auto &v : fleet->Vehicles)
      for (int layer = 0; layer < LayerCount; ++layer)
        if (v->LayerPresent(layer)) {
          const auto size = qsizetype(LayerMemoryBytes(layer));
          file.write(reinterpret_cast<const char *>(std::as_const(*v).LayerPixels(layer)), size);
          bytes += double(size);
        }
  bench::PrintResult("hashed", bytes);
  return 0;
}

struct Fixture {
  QTemporaryDir dir;
  QString full = FullPath(dir.path());
  QString out = dir.filePath(QStringLiteral("tool"));
  QString floorOut = dir.filePath(QStringLiteral("floor"));
  double hashedBytes = 0;
  // The arguments of each command and of its floor.
  QStringList info, readFloor, dump, sha256sum, render, renderFloor, exportPng, exportFloor;
  // The bytes of the pictures png_floor writes and of the tool's.
  double floorPictureBytes = 0, toolPictureBytes = 0;
  std::vector<double> dumpPeaks;

  Fixture() {
    const bench::ChildResults prepared =
        bench::RunChild({bench::ChildArgument(PrepareChild), dir.path()});
    if (prepared.empty())
      return;
    hashedBytes = prepared.at("hashed");
    QDir().mkpath(out);
    QDir().mkpath(floorOut);
    info = {QStringLiteral("info"), ThousandPath(dir.path())};
    readFloor = bench::DocumentFiles(ThousandPath(dir.path()));
    dump = {QStringLiteral("dump"), QStringLiteral("--pixels"), full};
    sha256sum = {HashedPath(dir.path())};
    const QStringList vehicle = {QStringLiteral("--fleet"),   QStringLiteral("0"),
                                 QStringLiteral("--vehicle"), QStringLiteral("0"),
                                 QStringLiteral("--layer"),   QString::number(LayerZoom4)};
    render = QStringList{QStringLiteral("render"), full} + vehicle +
             QStringList{QStringLiteral("--view"), QString::number(LeftSideView),
                         QStringLiteral("--zoom"), QStringLiteral("8"),
                         QStringLiteral("-o"),     out + QStringLiteral("/render.png")};
    exportPng = QStringList{QStringLiteral("export-png"), full} + vehicle +
                QStringList{QStringLiteral("-o"), out + QStringLiteral("/sheet")};
    // The tool's own pictures, once, for the floor to write the same.
    if (bench::RunProgram(Program("kwytool"), render).seconds < 0 ||
        bench::RunProgram(Program("kwytool"), exportPng).seconds < 0)
      return;
    const QStringList fullFiles = bench::DocumentFiles(full);
    renderFloor = fullFiles + QStringList{QStringLiteral("--")} + Picture("render.png");
    exportFloor = fullFiles + QStringList{QStringLiteral("--")} + Picture("sheet.png") +
                  Picture("sheet.types.png") + Picture("sheet.json");
    bench::RunProgram(Program("png_floor"), renderFloor);
    bench::RunProgram(Program("png_floor"), exportFloor);
    for (const char *name : {"render.png", "sheet.png", "sheet.types.png"}) {
      toolPictureBytes += double(QFileInfo(out + u'/' + QLatin1String(name)).size());
      floorPictureBytes += double(QFileInfo(floorOut + u'/' + QLatin1String(name)).size());
    }
  }

  // PICTURE OUT for png_floor: the tool's output `name` as a picture (or,
  // for the description, as bytes), and where the floor writes it.
  QStringList Picture(const char *name) {
    const QString tool = out + u'/' + QLatin1String(name);
    const QString picture = dir.filePath(QLatin1String(name) + QStringLiteral(".picture"));
    QByteArray bytes;
    if (QString::fromLatin1(name).endsWith(QStringLiteral(".png"))) {
      bytes = PictureOf(QImage(tool));
    } else {
      QFile file(tool);
      if (file.open(QIODevice::ReadOnly))
        bytes = "bytes\n" + file.readAll();
    }
    WriteFile(picture, bytes);
    return {picture, floorOut + u'/' + QLatin1String(name)};
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

// One run of the program per iteration, its time the iteration's; `peak`
// collects the memory it held.
void Time(benchmark::State &state, const QString &program, const QStringList &args,
          std::vector<double> *peaks = nullptr) {
  for (auto _ : state) {
    const bench::ProgramRun run = bench::RunProgram(program, args);
    if (run.seconds < 0) {
      state.SkipWithError("the program failed");
      break;
    }
    state.SetIterationTime(run.seconds);
    if (peaks)
      peaks->push_back(run.peakBytes);
  }
}

void ToolInfo(benchmark::State &state) { Time(state, Program("kwytool"), TheFixture().info); }
void ReadFloor(benchmark::State &state) {
  Time(state, Program("read_floor"), TheFixture().readFloor);
}
void ToolDump(benchmark::State &state) {
  Time(state, Program("kwytool"), TheFixture().dump, &TheFixture().dumpPeaks);
}
void Sha256sum(benchmark::State &state) {
  Time(state, QStringLiteral("sha256sum"), TheFixture().sha256sum);
}
void ToolRender(benchmark::State &state) { Time(state, Program("kwytool"), TheFixture().render); }
void RenderFloor(benchmark::State &state) {
  Time(state, Program("png_floor"), TheFixture().renderFloor);
}
void ToolExportPng(benchmark::State &state) {
  Time(state, Program("kwytool"), TheFixture().exportPng);
}
void ExportFloor(benchmark::State &state) {
  Time(state, Program("png_floor"), TheFixture().exportFloor);
}

// Each run is a program started afresh, one iteration of its benchmark.
void ProgramRuns(benchmark::internal::Benchmark *b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}
BENCHMARK(ToolInfo)->Apply(ProgramRuns);
BENCHMARK(ReadFloor)->Apply(ProgramRuns);
BENCHMARK(ToolDump)->Apply(ProgramRuns);
BENCHMARK(Sha256sum)->Apply(ProgramRuns);
BENCHMARK(ToolRender)->Apply(ProgramRuns);
BENCHMARK(RenderFloor)->Apply(ProgramRuns);
BENCHMARK(ToolExportPng)->Apply(ProgramRuns);
BENCHMARK(ExportFloor)->Apply(ProgramRuns);

std::string Name(const char *benchmark) {
  return std::string(benchmark) + "/iterations:1/manual_time";
}

constexpr double InfoLimit = 3;
constexpr double DumpLimit = 1.5;
constexpr double PictureLimit = 1.3;

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (bench::ChildMode(argc, argv) == PrepareChild && argc > 2)
    return RunPrepareChild(QString::fromLocal8Bit(argv[2]));
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    const Fixture &f = TheFixture();
    std::vector<bench::Figure> figures;
    const struct {
      const char *tool, *floor, *what;
      double limit;
      std::string floorText;
    } commands[] = {
        {"ToolInfo", "ReadFloor", "kwytool info, 1000 zoomed vehicles (2001 files)", InfoLimit,
         "plain reading of the same files"},
        {"ToolDump", "Sha256sum", "kwytool dump --pixels, 10 fleets × 16 zoomed vehicles",
         DumpLimit, "sha256sum of the same " + bench::Size(f.hashedBytes)},
        {"ToolRender", "RenderFloor", "kwytool render, left side of a zoom 4 layer at zoom 8",
         PictureLimit, "reading the document and writing the PNG with libpng"},
        {"ToolExportPng", "ExportFloor", "kwytool export-png, a zoom 4 layer", PictureLimit,
         "reading the document and writing the sheet with libpng"},
    };
    for (const auto &c : commands) {
      const double tool = t.Micros(Name(c.tool));
      const double floor = t.Micros(Name(c.floor));
      if (tool > 0 && floor > 0)
        figures.push_back(bench::AgainstFloor(c.what, tool, floor, c.limit, c.floorText));
    }
    if (!f.dumpPeaks.empty() && f.dumpPeaks.front() > 0)
      figures.push_back(bench::Information(
          "kwytool dump --pixels, the most memory it holds",
          bench::Size(*std::max_element(f.dumpPeaks.begin(), f.dumpPeaks.end()))));
    if (f.toolPictureBytes > 0)
      figures.push_back(
          bench::Information("libpng's PNG files over the tool's, in bytes",
                             bench::Printed("%.3f ×", f.floorPictureBytes / f.toolPictureBytes)));
    return figures;
  });
}
