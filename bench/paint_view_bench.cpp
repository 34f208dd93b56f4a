// Painting one view box, which the editor does after every mouse move, against
// filling an image of the same size with one colour: the two largest boxes,
// the left side of the zoom 4 layer at screen zoom 1 (1024 x 56 cells) and the
// normal left side at screen zoom 8 (256 x 14 cells of 8 x 8 pixels), by day
// and in a night mode (the argument).

#include "bench_figures.h"

#include "core/prompt/scripted_prompter.h"
#include "render/paint_view.h"

#include <QGuiApplication>

#include <memory>

using namespace kwy;

namespace {

// A coach side in normal pixels, scale times finer: transparent above the
// roof line, a body in three shades with a darker panel seam every 16 fine
// pixels, window bands of the three night groups, lamps at the ends, an
// underframe with wheels. Its rows have runs of a few to a few dozen equal
// words, as drawn vehicles do.
void DrawCoach(ViewPixels side, int length, int height, int scale) {
  const int top = side.height - height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < length; ++x) {
      const int u = x / scale, v = y / scale;
      PixelWord word = Transparent;
      if (v == 0)
        word = (u % 2) ? HalfTransparent : Transparent;
      else if (v < 11) {
        const PixelWord shade[] = {0x00305080, 0x00406090, 0x003858A0};
        word = shade[v / 4] - ((x % 16 == 0) ? 0x00101010 : 0);
        if (v >= 3 && v <= 6 && u % 12 >= 3 && u % 12 <= 9)
          word = MakePixelWord(ColorWindow0Yellow + (u / 12) % 3, 0x00A0C0D0);
        if (v == 8 && (u < 2 || u >= length / scale - 2))
          word = MakePixelWord(u < 2 ? ColorLampWhite : ColorLampRed, 0x00C0C0C0);
      } else {
        const bool wheel = u % 32 >= 4 && u % 32 < 10;
        word = wheel ? 0x00101010 : (v == 11 ? 0x00202020 : Transparent);
      }
      side.at(x, top + y) = word;
    }
}

struct Fixture {
  TVehicle vehicle;
  ScriptedPrompter prompter;
  ViewOverlay overlay;

  Fixture() {
    vehicle.Length = MaxLength;
    vehicle.SideHeight[LayerNormal] = MaxHeight;
    vehicle.CreateLayer(LayerZoom4);
    DrawCoach(vehicle.ViewBuffer(1, LayerNormal), MaxLength, MaxHeight, 1);
    DrawCoach(vehicle.ViewBuffer(1, LayerZoom4), 4 * MaxLength, 4 * MaxHeight, 4);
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
    PaintView(image, f.vehicle, BoxLeft, settings, f.overlay, f.prompter);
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

BENCHMARK(PaintZoom4SideAt1)->Arg(int(NightMode::Daylight))->Arg(int(NightMode::Night01));
BENCHMARK(FillZoom4SideAt1);
BENCHMARK(PaintNormalSideAt8)->Arg(int(NightMode::Daylight))->Arg(int(NightMode::Night01));
BENCHMARK(FillNormalSideAt8);

// Painting may cost three fills of the same image, and well under 1 ms.
constexpr double RatioLimit = 3.0;
constexpr double MicrosLimit = 1000.0;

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
        const double paint = t.micros(std::string(c.paint) + "/" + std::to_string(m.mode));
        const double fill = t.micros(c.fill);
        if (paint <= 0 || fill <= 0)
          continue; // not run
        const std::string name = std::string("PaintView ") + c.label + ", " + m.label;
        figures.push_back({name + " / fill", paint / fill, "x", RatioLimit});
        figures.push_back({name, paint, "us", MicrosLimit});
      }
    return figures;
  });
}
