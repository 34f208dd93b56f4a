// The editing algorithms at their largest sizes, the left side of the zoom 4
// layer (1024 x 56 pixels): a flood fill of the whole extent when it is one
// area and when it is a winding path one pixel wide, the longest line (corner
// to corner) and the largest rectangle; against a plain fill of the extent.
// Target: every case inside a 60 Hz frame.

#include "bench_figures.h"

#include "core/pixels/fill_rect.h"
#include "core/pixels/flood_fill.h"
#include "core/pixels/line.h"

#include <QCoreApplication>

#include <algorithm>

using namespace kwy;

namespace {

constexpr PixelWord Colors[] = {0x000000FF, 0x0000FF00};
constexpr PixelWord Wall = 0x00404040;

struct Fixture {
  TVehicle vehicle;
  ViewPixels side;
  PixelRect extent;

  Fixture() {
    vehicle.Length = MaxLength;
    vehicle.CreateLayer(LayerZoom4);
    vehicle.SideHeight[LayerZoom4] = 4 * MaxHeight;
    side = vehicle.ViewBuffer(1, LayerZoom4);
    const ViewSize e = vehicle.ViewExtent(1, LayerZoom4);
    extent = {0, side.height - e.height, e.width - 1, side.height - 1};
  }

  // Walls in every odd column, open at the top and the bottom in turn: the
  // area left is one path winding through every even column.
  void DrawMaze() {
    FillRect(side, extent, Colors[0]);
    for (int x = 1; x <= extent.xMax; x += 2) {
      const bool openAtTop = (x / 2) % 2 == 1;
      FillRect(side, {x, extent.yMin + (openAtTop ? 1 : 0), x, extent.yMax - (openAtTop ? 0 : 1)},
               Wall);
    }
  }
};

void Fill(benchmark::State &state, bool maze) {
  Fixture f;
  if (maze)
    f.DrawMaze();
  else
    FillRect(f.side, f.extent, Colors[0]);
  int n = 1;
  for (auto _ : state) {
    FloodFill(f.side, f.extent, 0, f.extent.yMin, Colors[n % 2]);
    benchmark::ClobberMemory();
    ++n;
  }
}

void FloodFillArea(benchmark::State &state) { Fill(state, false); }
void FloodFillMaze(benchmark::State &state) { Fill(state, true); }

// The line tool's release: every cell of the line inside the buffer.
void LongestLine(benchmark::State &state) {
  Fixture f;
  int n = 0;
  for (auto _ : state) {
    const PixelWord word = Colors[n++ % 2];
    for (const QPoint &p :
         LinePoints({f.extent.xMin, f.extent.yMin}, {f.extent.xMax, f.extent.yMax}))
      if (f.side.Contains(p.x(), p.y()))
        f.side.At(p.x(), p.y()) = word;
    benchmark::ClobberMemory();
  }
}

void LargestRectangle(benchmark::State &state) {
  Fixture f;
  int n = 0;
  for (auto _ : state) {
    FillRect(f.side, f.extent, Colors[n++ % 2]);
    benchmark::ClobberMemory();
  }
}

void PlainFill(benchmark::State &state) {
  Fixture f;
  int n = 0;
  for (auto _ : state) {
    const PixelWord word = Colors[n++ % 2];
    for (int y = f.extent.yMin; y <= f.extent.yMax; ++y)
      std::fill_n(&f.side.At(0, y), f.extent.Width(), word);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(FloodFillArea);
BENCHMARK(FloodFillMaze);
BENCHMARK(LongestLine);
BENCHMARK(LargestRectangle);
BENCHMARK(PlainFill);

constexpr double FrameMicros = 1e6 / 60;

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    return bench::TimesAgainst(t,
                               {{"FloodFillArea", "edit: flood fill, zoom 4 side"},
                                {"FloodFillMaze", "edit: flood fill, zoom 4 side maze"},
                                {"LongestLine", "edit: line, zoom 4 side corner to corner"},
                                {"LargestRectangle", "edit: rectangle, zoom 4 side"}},
                               FrameMicros, "PlainFill", "plain fill");
  });
}
