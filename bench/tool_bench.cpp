// kwytool info on a document of 1000 coaches with both zoom layers (fleets of
// 16, warm in the file cache), against cat of the same 2001 files into
// nothing: the least any program starting afresh takes to read them. Target:
// at most 5 times cat.

#include "bench_open.h"

#include <QTemporaryDir>

using namespace kwy;

namespace {

constexpr int Vehicles = 1000;

struct Fixture {
  QTemporaryDir dir;
  QString path = bench::WriteZoomedDocument(dir.path(), QStringLiteral("thousand"), Vehicles);
  QStringList files = bench::DocumentFiles(path);
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

void Time(benchmark::State &state, const QString &program, const QStringList &args) {
  for (auto _ : state) {
    const double seconds = bench::TimeProgram(program, args);
    if (seconds < 0) {
      state.SkipWithError("the program failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void ToolInfo(benchmark::State &state) {
  Time(state, QCoreApplication::applicationDirPath() + QStringLiteral("/kwytool"),
       {QStringLiteral("info"), TheFixture().path});
}

void Cat(benchmark::State &state) { Time(state, QStringLiteral("cat"), TheFixture().files); }

BENCHMARK(ToolInfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(Cat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

constexpr double RatioLimit = 5;

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    const double info = t.Micros("ToolInfo/iterations:2/manual_time");
    const double cat = t.Micros("Cat/iterations:2/manual_time");
    if (info > 0 && cat > 0) {
      figures.push_back({"kwytool info, 1000 zoomed vehicles", info / 1000, "ms", 0});
      figures.push_back({"kwytool info / cat of the same files", info / cat, "x", RatioLimit});
    }
    return figures;
  });
}
