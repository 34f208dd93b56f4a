// One mouse move of the pen through the real editor window (offscreen): the
// event reaches the left side box, the pen sets the pixel under the mouse
// and the box is painted again and shown, until the window system has the
// new picture. Against painting that box alone with the renderer. The
// vehicle is the largest (256 x 14, drawn like a coach), at the default
// screen zoom 4. Target: inside a 60 Hz frame, and within 2 times the paint
// of the box.

#include "bench_editor.h"
#include "bench_figures.h"

#include "render/paint_view.h"

#include <QApplication>
#include <QTest>

using namespace kwy;

namespace {

struct Fixture : bench::EditorWindow {
  Fixture() : EditorWindow(QSize(1600, 1000)) { Open(bench::EditorPlacement::AsOpened); }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

// The centre of a cell of the left side box at zoom 4.
QPoint Cell(int x, int row) { return {x * 4 + 2, row * 4 + 2}; }

void PenMove(benchmark::State &state) {
  Fixture &f = TheFixture();
  ViewBox *box = f.editor->Box(BoxLeft);
  QTest::mousePress(box, Qt::LeftButton, {}, Cell(100, 5));
  int n = 0;
  for (auto _ : state) {
    QTest::mouseMove(box, Cell(100 + n % 2, 5));
    QCoreApplication::processEvents(); // the box's repaint
    ++n;
  }
  QTest::mouseRelease(box, Qt::LeftButton, {}, Cell(100 + n % 2, 5));
}

void PaintBox(benchmark::State &state) {
  Fixture &f = TheFixture();
  QImage image;
  const ViewOverlay overlay;
  const ViewPaintSettings settings{LayerNormal, DisplayNormal, f.editor->CurrentScreenZoom(),
                                   NightMode::Daylight};
  for (auto _ : state) {
    PaintView(image, f.vehicle, BoxLeft, settings, overlay);
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(PenMove);
BENCHMARK(PaintBox);

constexpr double FrameMicros = 1e6 / 60;
constexpr double RatioLimit = 2.0;

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int result = bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    const double pen = t.Micros("PenMove");
    const double paint = t.Micros("PaintBox");
    if (pen > 0) {
      figures.push_back({"edit: pen move in the editor, with repaint", pen, "us", FrameMicros});
      if (paint > 0)
        figures.push_back({"edit: pen move / paint of its box", pen / paint, "x", RatioLimit});
    }
    return figures;
  });
  TheFixture().main.reset();
  return result;
}
