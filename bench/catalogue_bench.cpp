// Reading the game's catalogue into the set list of a category, as choosing a
// category does: the whole kolp.fzg is read, its index walked and the sets of
// the category sorted by name. Budget: a second for a catalogue of 500 sets
// with 8 vehicles each.

#include "bench_figures.h"

#include "core/import/game_installation.h"
#include "core/import/game_paths.h"

#include "support/game_fixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

constexpr int SetCount = 500;
constexpr int VehiclesPerSet = 8;

struct BenchInstallation {
  QTemporaryDir dir;
  QString folder = dir.path() + QStringLiteral("/");
  kwy::GameTexts texts;

  BenchInstallation() {
    using namespace kwy;
    TVehicle vehicle;
    // A tram of typical size with the six views every vehicle has and the
    // doors-open side views.
    vehicle.Length = 80;
    vehicle.Flags[LayerNormal] |= FlagDoorsLeft | FlagDoorsRight;
    for (int view = 0; view < ViewCount; ++view) {
      const ViewPixels buffer = vehicle.ViewBuffer(view, LayerNormal);
      for (int i = 0; i < buffer.width * buffer.height; ++i)
        buffer.pixels[i] = PixelWord((i / 4 * 7919) % 4096); // runs of four pixels
    }
    QStringList lines;
    std::vector<fixture::CatalogueSet> sets;
    for (int s = 0; s < SetCount; ++s) {
      const std::int32_t name = 40000 + s;
      lines << QString::number(name)
            << QStringLiteral("Set %1 #t%2").arg((s * 37) % SetCount).arg(s);
      std::vector<fixture::CatalogueVehicle> vehicles;
      for (int v = 0; v < VehiclesPerSet; ++v)
        vehicles.emplace_back(&vehicle, std::uint8_t(v), std::array<std::int32_t, InfoCount>{name});
      sets.emplace_back(std::uint16_t(5000 + s), s % 2 ? 0x1u : 0x3u, name, std::move(vehicles));
    }
    fixture::WriteFile(folder + CatalogueFileName, fixture::Catalogue(sets));
    texts = GameTexts::FromLines(lines);
  }
};

BenchInstallation &Installation() {
  static BenchInstallation installation;
  return installation;
}

void BM_CatalogueIntoSetList(benchmark::State &state) {
  BenchInstallation &game = Installation();
  for (auto _ : state) {
    const kwy::SetsLoad load = kwy::LoadSets(game.folder, game.texts, 1);
    if (!load.ok || load.sets.empty())
      state.SkipWithError("the catalogue did not load");
    benchmark::DoNotOptimize(load.sets.data());
  }
}
BENCHMARK(BM_CatalogueIntoSetList)->Unit(benchmark::kMillisecond);

void BM_SetVehicles(benchmark::State &state) {
  BenchInstallation &game = Installation();
  for (auto _ : state) {
    const kwy::SetVehiclesLoad load = kwy::LoadSetVehicles(game.folder, game.texts, 5000 + 250);
    benchmark::DoNotOptimize(load.set.vehicles.data());
  }
}
BENCHMARK(BM_SetVehicles)->Unit(benchmark::kMillisecond);

constexpr double LimitMicros = 1e6;

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return kwy::bench::RunWithFigures(argc, argv, [](const kwy::bench::Timings &t) {
    std::vector<kwy::bench::Figure> figures;
    if (const double micros = t.Micros("BM_CatalogueIntoSetList"); micros > 0)
      figures.push_back(kwy::bench::WithinTime("catalogue of " + std::to_string(SetCount) +
                                                   " sets × " + std::to_string(VehiclesPerSet) +
                                                   " vehicles into the set list",
                                               micros, LimitMicros));
    return figures;
  });
}
