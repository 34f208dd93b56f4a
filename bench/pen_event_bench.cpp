// One mouse move of the pen through the real editor window (offscreen): the
// event reaches the left side box, the pen sets the pixel under the mouse
// and the box is painted again and shown, until the window system has the
// new picture. Against painting that box alone with the renderer. The
// vehicle is the largest (256 x 14, drawn like a coach), at the default
// screen zoom 4. Target: inside a 60 Hz frame, and within 2 times the paint
// of the box.

#include "bench_figures.h"
#include "bench_vehicles.h"

#include "core/platform/settings_store.h"
#include "core/prompt/scripted_prompter.h"
#include "render/paint_view.h"
#include "ui/editor/editor_host.h"
#include "ui/editor/vehicle_form.h"
#include "ui/shell/main_form.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace kwy;

namespace {

// Stands in for the fleet window the editor reports to.
class BenchHost : public EditorHost {
public:
  void EditorChangedDocument() override {}
  void VehicleRenamed(const TVehicle &) override {}
  QString DocumentPath() const override { return QStringLiteral("bench.kwy"); }
  int FleetPosition() const override { return 0; }
  int VehiclePosition(const TVehicle &) const override { return 0; }
  void EditorClosed(TVehicleForm &) override {}
  TFileForm *HostFileForm() override { return nullptr; }
};

struct Fixture {
  QTemporaryDir settings;
  ScriptedPrompter prompter;
  BenchHost host;
  TVehicle vehicle;
  std::unique_ptr<TMainForm> main;
  TVehicleForm *editor = nullptr;

  Fixture() {
    SettingsStore::UseFolder(settings.path());
    vehicle.Length = MaxLength;
    vehicle.SideHeight[LayerNormal] = MaxHeight;
    vehicle.Width[LayerNormal] = MaxWidth;
    vehicle.FrontHeight[LayerNormal] = MaxHeight;
    bench::DrawTypicalLayer(vehicle, LayerNormal);
    main = std::make_unique<TMainForm>(prompter);
    main->resize(1600, 1000);
    main->show();
    editor = new TVehicleForm(main->Context(), vehicle, host);
    main->AddChild(editor);
    QCoreApplication::processEvents();
  }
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
    const double pen = t.micros("PenMove");
    const double paint = t.micros("PaintBox");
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
