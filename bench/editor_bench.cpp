// The editor window maximized in a main window of 3840 x 2160 (offscreen),
// showing the largest vehicle (256 x 14, drawn like a coach) with a zoom 4
// layer. Targets: the memory the window takes beside its vehicle at most
// 8 MB at every screen zoom; a pen move on the zoom 4 side view at screen
// zoom 8 (its largest picture) within 1 ms and at most twice the same move
// at zoom 1; every box painted again (as after undo or a night mode change)
// within a quarter of a 60 Hz frame.

#include "bench_editor.h"
#include "bench_figures.h"
#include "bench_memory.h"

#include "ui/editor/tool_panel.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

using namespace kwy;

namespace {

const QSize ScreenSize(3840, 2160);

struct Fixture : bench::EditorWindow {
  // Heap bytes the window takes beside its vehicle, the most at any zoom.
  double windowBytes = 0;

  Fixture() : EditorWindow(ScreenSize) {
    vehicle.CreateLayer(LayerZoom4);
    bench::DrawTypicalLayer(vehicle, LayerZoom4);
    const std::size_t before = bench::HeapBytes();
    Open(bench::EditorPlacement::Maximized);
    for (const int layer : {LayerNormal, LayerZoom4})
      for (int zoom = ToolPanel::MinScreenZoom; zoom <= ToolPanel::MaxScreenZoom; ++zoom) {
        Show(layer, zoom);
        windowBytes = std::max(windowBytes, double(bench::HeapBytes() - before));
      }
  }

  void Show(int layer, int zoom) {
    if (editor->Layer() != layer)
      editor->ShowLayer(layer);
    editor->ZoomStep(zoom - editor->CurrentScreenZoom());
    QCoreApplication::processEvents();
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

// A pen stroke back and forth between two cells of the zoom 4 layer's left
// side, well inside what shows of it.
void PenMove(benchmark::State &state) {
  Fixture &f = TheFixture();
  const int zoom = int(state.range(0));
  f.Show(LayerZoom4, zoom);
  ViewBox *box = f.editor->Box(BoxLeft);
  const auto cell = [zoom](int x) { return QPoint(x * zoom + zoom / 2, 40 * zoom + zoom / 2); };
  QTest::mousePress(box, Qt::LeftButton, {}, cell(20));
  int n = 0;
  for (auto _ : state) {
    QTest::mouseMove(box, cell(20 + n % 2));
    QCoreApplication::processEvents();
    ++n;
  }
  QTest::mouseRelease(box, Qt::LeftButton, {}, cell(20 + n % 2));
}

// Every box painted again and shown.
void RepaintAll(benchmark::State &state, int layer) {
  Fixture &f = TheFixture();
  f.Show(layer, int(state.range(0)));
  for (auto _ : state) {
    f.editor->PaintAllViews();
    QCoreApplication::processEvents();
  }
}

void RepaintZoom4Layer(benchmark::State &state) { RepaintAll(state, LayerZoom4); }
void RepaintNormalLayer(benchmark::State &state) { RepaintAll(state, LayerNormal); }

BENCHMARK(PenMove)->Arg(1)->Arg(8);
BENCHMARK(RepaintZoom4Layer)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintNormalLayer)->Arg(8)->Unit(benchmark::kMillisecond);

constexpr double WindowMegabytesLimit = 8;
constexpr double PenMoveMicrosLimit = 1000;
constexpr double PenMoveRatioLimit = 2;
constexpr double RepaintMicrosLimit = 4000;

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TheFixture();
  const int result = bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures{{"editor window memory beside the vehicle, worst zoom, 4K",
                                        TheFixture().windowBytes / (1024 * 1024), "MB",
                                        WindowMegabytesLimit}};
    const double pen1 = t.Micros("PenMove/1");
    const double pen8 = t.Micros("PenMove/8");
    if (pen8 > 0) {
      figures.push_back(
          {"edit: pen move, zoom 4 side at screen zoom 8, 4K", pen8, "us", PenMoveMicrosLimit});
      if (pen1 > 0)
        figures.push_back(
            {"edit: pen move at screen zoom 8 / at zoom 1", pen8 / pen1, "x", PenMoveRatioLimit});
    }
    const struct {
      const char *benchmark, *label;
    } repaints[] = {{"RepaintZoom4Layer/4", "zoom 4 layer at screen zoom 4"},
                    {"RepaintZoom4Layer/8", "zoom 4 layer at screen zoom 8"},
                    {"RepaintNormalLayer/8", "normal layer at screen zoom 8"}};
    for (const auto &r : repaints)
      if (const double micros = t.Micros(r.benchmark); micros > 0)
        figures.push_back({std::string("editor repaint, 4K maximized, ") + r.label, micros / 1000,
                           "ms", RepaintMicrosLimit / 1000});
    return figures;
  });
  TheFixture().main.reset();
  return result;
}
