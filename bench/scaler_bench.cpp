// Redrawing a vehicle's zoom 4 layer from its normal scale, every view, with
// the smoothing scaler (Scale2x twice): within a 60 Hz frame, so the preview
// of the redraw dialog follows each choice at once, and at most three times
// the designed fill of a new zoom 4 layer (each pixel repeated) in the same
// run, the least any redraw does.

#include "bench_figures.h"
#include "bench_vehicles.h"

#include "core/scaling/layer_scaling.h"

#include <QCoreApplication>

using namespace kwy;

namespace {

// The largest vehicle there is, every view present, with its zoom 4 layer.
std::unique_ptr<TVehicle> LargeVehicle() {
  auto v = bench::TypicalVehicle(false, true);
  v->Length = MaxLength;
  v->SideHeight[LayerNormal] = MaxHeight;
  v->Width[LayerNormal] = MaxWidth;
  v->FrontHeight[LayerNormal] = MaxHeight;
  v->SideHeight[LayerZoom4] = 4 * MaxHeight;
  v->Width[LayerZoom4] = 4 * MaxWidth;
  v->FrontHeight[LayerZoom4] = 4 * MaxHeight;
  v->Flags[LayerNormal] |= FlagExtraSide | FlagExtraFrontRear | FlagDoorsLeft | FlagDoorsRight;
  v->Flags[LayerZoom4] = v->Flags[LayerNormal];
  // A drawing with outlines and diagonals, not a plain fill.
  for (int view = 0; view < ViewCount; ++view) {
    const ViewPixels buffer = v->ViewBuffer(view, LayerNormal);
    for (int y = 0; y < buffer.height; ++y)
      for (int x = 0; x < buffer.width; ++x)
        buffer.At(x, y) = (x + 2 * y) % 7 < 3 ? MakePixelWord(ColorNormal, 0x224466)
                          : (x * y) % 5 == 0  ? Transparent
                                              : MakePixelWord(ColorWindow1Yellow, 0x88AACC);
  }
  return v;
}

void Redraw(benchmark::State &state, ScaleMethod method) {
  auto v = LargeVehicle();
  for (auto _ : state)
    benchmark::DoNotOptimize(ScaleLayer(*v, LayerNormal, LayerZoom4, method, 0xFFFF));
}

void Smoothed(benchmark::State &state) { Redraw(state, ScaleMethod::Smooth); }

// The floor: the designed fill of a new zoom 4 layer, each pixel of the
// normal scale repeated in one plain loop over the buffers.
void Doubled(benchmark::State &state) {
  auto v = LargeVehicle();
  for (auto _ : state) {
    v->FreeLayer(LayerZoom4);
    v->CreateLayer(LayerZoom4, LayerFill::ScaledUp);
    benchmark::DoNotOptimize(v->LayerPixels(LayerZoom4));
  }
}

BENCHMARK(Smoothed)->Unit(benchmark::kMillisecond);
BENCHMARK(Doubled)->Unit(benchmark::kMillisecond);

constexpr double FloorFactor = 3;

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    const double smoothed = t.Micros("Smoothed"), doubled = t.Micros("Doubled");
    return std::vector<bench::Figure>{
        bench::WithinTime("zoom 4 redrawn smoothed from the normal scale, every view", smoothed,
                          bench::FrameMicros, "a 60 Hz frame"),
        bench::AgainstFloor("the same against each pixel doubled", smoothed, doubled, FloorFactor,
                            "a new zoom 4 layer filled with each pixel repeated")};
  });
}
