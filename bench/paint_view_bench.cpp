// Painting one view box, which the editor does after every mouse move, against
// filling an image of the same size with one colour: the two largest boxes,
// the left side of the zoom 4 layer at screen zoom 1 (1024 x 56 cells) and the
// normal left side at screen zoom 8 (256 x 14 cells of 8 x 8 pixels), by day
// and in a night mode (the argument). And the repaint of a whole editor: its
// eight boxes of the normal layer at the default screen zoom 4, against
// filling the eight images.

#include "bench_figures.h"
#include "bench_vehicles.h"

#include "render/paint_view.h"

#include <QGuiApplication>

#include <memory>

using namespace kwy;

namespace {

struct Fixture {
  TVehicle vehicle;
  ViewOverlay overlay;

  Fixture() {
    vehicle.Length = MaxLength;
    vehicle.SideHeight[LayerNormal] = MaxHeight;
    vehicle.CreateLayer(LayerZoom4);
    vehicle.Width[LayerNormal] = MaxWidth;
    vehicle.FrontHeight[LayerNormal] = MaxHeight;
    bench::DrawTypicalLayer(vehicle, LayerNormal);
    bench::DrawTypicalLayer(vehicle, LayerZoom4);
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

void Paint(benchmark::State &state, int layer, int zoom) {
  Fixture &f = TheFixture();
  QImage image;
  const ViewPaintSettings settings{layer, DisplayNormal, zoom, NightMode(state.range(0))};
  for (auto _ : state) {
    PaintView(image, f.vehicle, BoxLeft, settings, f.overlay);
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }
}

void Fill(benchmark::State &state, int layer, int zoom) {
  QImage image(BoxImageSize(TheFixture().vehicle, layer, BoxLeft, zoom), QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(0xFF007000u);
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }
}

void PaintZoom4SideAt1(benchmark::State &state) { Paint(state, LayerZoom4, 1); }
void FillZoom4SideAt1(benchmark::State &state) { Fill(state, LayerZoom4, 1); }
void PaintNormalSideAt8(benchmark::State &state) { Paint(state, LayerNormal, 8); }
void FillNormalSideAt8(benchmark::State &state) { Fill(state, LayerNormal, 8); }

// The eight boxes of an editor showing the largest vehicle.
constexpr int DefaultZoom = ViewPaintSettings{}.screenZoom;

void PaintEditor(benchmark::State &state) {
  Fixture &f = TheFixture();
  std::array<QImage, BoxCount> images;
  const ViewPaintSettings settings{LayerNormal, DisplayNormal, DefaultZoom,
                                   NightMode(state.range(0))};
  for (auto _ : state) {
    for (int tag = 0; tag < BoxCount; ++tag)
      PaintView(images[std::size_t(tag)], f.vehicle, tag, settings, f.overlay);
    benchmark::DoNotOptimize(images[0].constBits());
    benchmark::ClobberMemory();
  }
}

void FillEditor(benchmark::State &state) {
  std::array<QImage, BoxCount> images;
  for (int tag = 0; tag < BoxCount; ++tag)
    images[std::size_t(tag)] = QImage(
        BoxImageSize(TheFixture().vehicle, LayerNormal, tag, DefaultZoom), QImage::Format_RGB32);
  for (auto _ : state) {
    for (QImage &image : images)
      image.fill(0xFF007000u);
    benchmark::DoNotOptimize(images[0].constBits());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(PaintEditor)->Arg(int(NightMode::Daylight))->Arg(int(NightMode::Night01));
BENCHMARK(FillEditor);
BENCHMARK(PaintZoom4SideAt1)->Arg(int(NightMode::Daylight))->Arg(int(NightMode::Night01));
BENCHMARK(FillZoom4SideAt1);
BENCHMARK(PaintNormalSideAt8)->Arg(int(NightMode::Daylight))->Arg(int(NightMode::Night01));
BENCHMARK(FillNormalSideAt8);

// Painting may cost three fills of the same image, and well under 1 ms a box;
// the whole editor well inside a 60 Hz frame (a quarter of it).
constexpr double RatioLimit = 3.0;
constexpr double MicrosLimit = 1000.0;
constexpr double EditorMicrosLimit = 1e6 / 60 / 4;

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    const struct {
      const char *label, *paint, *fill;
    } cases[] = {{"zoom 4 side at 1x", "PaintZoom4SideAt1", "FillZoom4SideAt1"},
                 {"normal side at 8x", "PaintNormalSideAt8", "FillNormalSideAt8"}};
    const struct {
      const char *label;
      int mode;
    } modes[] = {{"daylight", int(NightMode::Daylight)}, {"night 0+1", int(NightMode::Night01)}};
    for (const auto &c : cases)
      for (const auto &m : modes) {
        const double paint = t.Micros(std::string(c.paint) + "/" + std::to_string(m.mode));
        const double fill = t.Micros(c.fill);
        if (paint <= 0 || fill <= 0)
          continue; // not run
        const std::string name = std::string("PaintView ") + c.label + ", " + m.label;
        figures.push_back({name + " / fill", paint / fill, "x", RatioLimit});
        figures.push_back({name, paint, "us", MicrosLimit});
      }
    for (const auto &m : modes) {
      const double paint = t.Micros(bench::ArgName("PaintEditor", m.mode));
      const double fill = t.Micros("FillEditor");
      if (paint <= 0 || fill <= 0)
        continue;
      const std::string name = std::string("PaintView all 8 boxes at 4x, ") + m.label;
      figures.push_back({name + " / fill", paint / fill, "x", RatioLimit});
      figures.push_back({name, paint, "us", EditorMicrosLimit});
    }
    return figures;
  });
}
