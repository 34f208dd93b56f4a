// kwytool thumbnail as a file manager runs it: a process started afresh for
// each picture, on the example document, at the sizes file managers ask for
// (normal 128, large 256, x-large 512). A folder of documents is listed
// while its thumbnails are made, one after another: each must be done within
// 50 ms, so that a folder of a few dozen fills in while one looks at it.

#include "bench_figures.h"
#include "bench_program.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace kwy;

namespace {

constexpr int Sizes[] = {128, 256, 512};
constexpr double ThumbnailMicrosLimit = 50000;

QTemporaryDir &OutputFolder() {
  static QTemporaryDir folder;
  return folder;
}

void Thumbnail(benchmark::State &state) {
  const QString size = QString::number(state.range(0));
  const QStringList args = {
      QStringLiteral("thumbnail"), QStringLiteral(KWY_EXAMPLE_DIR "/example.kwy"),
      OutputFolder().filePath(size + QStringLiteral(".png")), QStringLiteral("--size"), size};
  const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/kwytool");
  for (auto _ : state) {
    const bench::ProgramRun run = bench::RunProgram(tool, args);
    if (run.seconds < 0) {
      state.SkipWithError("kwytool thumbnail failed");
      break;
    }
    state.SetIterationTime(run.seconds);
  }
}

BENCHMARK(Thumbnail)
    ->Arg(128)
    ->Arg(256)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    for (const int size : Sizes) {
      const double micros =
          t.Micros(bench::ArgName("Thumbnail", size) + "/iterations:1/manual_time");
      if (micros > 0)
        figures.push_back(
            bench::WithinTime("kwytool thumbnail of the example document, " + std::to_string(size) +
                                  " px, "
                                  "a process started afresh",
                              micros, ThumbnailMicrosLimit, "a file manager filling in a folder"));
    }
    return figures;
  });
}
