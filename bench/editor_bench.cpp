// The editor at 4K: a main window of 3840 x 2160 (offscreen) with an editor
// maximized on the largest vehicle (256 x 14, drawn like a coach, with both
// zoom layers), showing the zoom 4 layer at screen zoom 8, its largest
// picture. What a user does there must fit in a 60 Hz frame, measured
// through the real window with synthetic events until the window system has
// the new picture:
//
// - a move of the pen, which sets a pixel;
// - a move of the line tool and of the rectangle tool whose preview jumps
//   between the whole of what shows of the left side (from its top left
//   corner to its bottom right) and two cells, the most a move can change;
// - a click of the fill tool on a path one pixel wide that winds through the
//   whole left side (the most pixels a fill visits, in the longest order),
//   with the undo copy the click ends with;
// - every box painted again, as after undo or a change of the night mode.
//
// And opening an editor on a vehicle as a document holds it, its layers
// still as read, within 10 ms; and the memory the window takes beside its
// vehicle, at every layer and screen zoom, at most 8 MB.

#include "bench_figures.h"
#include "bench_memory.h"
#include "bench_vehicles.h"

#include "core/files/document_file.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "core/pixels/fill_rect.h"
#include "core/platform/settings_store.h"
#include "core/prompt/scripted_prompter.h"
#include "ui/editor/editor_host.h"
#include "ui/editor/tool_panel.h"
#include "ui/editor/vehicle_form.h"
#include "ui/editor/view_box.h"
#include "ui/shell/main_form.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace kwy;

namespace {

const QSize ScreenSize(3840, 2160);
constexpr int Layer = LayerZoom4;
constexpr int Zoom = ToolPanel::MaxScreenZoom;

constexpr PixelWord Red = 0x000000FF;
constexpr PixelWord Green = 0x0000FF00;
constexpr PixelWord Wall = 0x00404040;

// The fleet window the editors report to: it takes every report and does
// nothing.
class BenchHost : public EditorHost {
public:
  void EditorChangedDocument() override {}
  void EditorPixelsChanged() override {}
  void VehicleRenamed(const TVehicle &) override {}
  QString DocumentPath() const override { return QStringLiteral("bench.kwy"); }
  int FleetPosition() const override { return 0; }
  int VehiclePosition(const TVehicle &) const override { return 0; }
  void EditorClosed(TVehicleForm &) override {}
  TFileForm *HostFileForm() override { return nullptr; }
};

// The largest vehicle with every layer drawn; in the zoom 4 layer's left
// side, walls in every odd column, open at the top and the bottom in turn,
// so that what is left is one path winding through every even column.
std::unique_ptr<TVehicle> LargestVehicle() {
  auto v = std::make_unique<TVehicle>();
  v->Length = MaxLength;
  v->SideHeight[LayerNormal] = MaxHeight;
  v->Width[LayerNormal] = MaxWidth;
  v->FrontHeight[LayerNormal] = MaxHeight;
  v->CreateLayer(LayerZoom2);
  v->CreateLayer(LayerZoom4);
  for (const int layer : {LayerNormal, LayerZoom2, LayerZoom4})
    bench::DrawTypicalLayer(*v, layer);
  const ViewPixels side = v->ViewBuffer(BoxLeft, Layer);
  const ViewSize e = v->ViewExtent(BoxLeft, Layer);
  const PixelRect extent{0, side.height - e.height, e.width - 1, side.height - 1};
  FillRect(side, extent, Red);
  for (int x = 1; x <= extent.xMax; x += 2) {
    const bool openAtTop = (x / 2) % 2 == 1;
    FillRect(side, {x, extent.yMin + (openAtTop ? 1 : 0), x, extent.yMax - (openAtTop ? 0 : 1)},
             Wall);
  }
  return v;
}

struct Fixture {
  QTemporaryDir folder;
  ScriptedPrompter prompter;
  BenchHost host;
  std::unique_ptr<TVehicle> vehicle = LargestVehicle();
  // The same vehicle as opening a document leaves it, its layers as read.
  TDocument stored;
  std::unique_ptr<TMainForm> main;
  TVehicleForm *editor = nullptr;
  // A main window of its own for the editors that open and close again, so
  // that none of them takes the maximized state from the one above.
  std::unique_ptr<TMainForm> openMain;
  // Heap bytes the window takes beside its vehicle, the most at any zoom.
  double windowBytes = 0;

  Fixture() {
    SettingsStore::UseFolder(folder.path());
    stored.FileName = folder.filePath(QStringLiteral("stored.kwy"));
    stored.Fleets.push_back(std::make_unique<TFleet>());
    stored.Fleets[0]->Vehicles.push_back(std::make_unique<TVehicle>(*vehicle));
    SaveDocument(stored);
    LoadDocument(stored);

    main = ShownMain();
    openMain = ShownMain();
    main->Panel().SetMouseColor(0, Red, TypeList::Update);
    main->Panel().SetMouseColor(1, Green, TypeList::Update);
    QCoreApplication::processEvents();
    const std::size_t before = bench::HeapBytes();
    editor = new TVehicleForm(main->Context(), *vehicle, host);
    main->AddChild(editor)->showMaximized();
    QCoreApplication::processEvents();
    for (const int layer : {LayerNormal, LayerZoom2, LayerZoom4})
      for (int zoom = ToolPanel::MinScreenZoom; zoom <= ToolPanel::MaxScreenZoom; ++zoom) {
        Show(layer, zoom);
        windowBytes = std::max(windowBytes, double(bench::HeapBytes() - before));
      }
  }

  std::unique_ptr<TMainForm> ShownMain() {
    auto form = std::make_unique<TMainForm>(prompter);
    form->resize(ScreenSize);
    form->show();
    return form;
  }

  void Show(int layer, int zoom) {
    if (editor->Layer() != layer)
      editor->ShowLayer(layer);
    editor->ZoomStep(zoom - editor->CurrentScreenZoom());
    QCoreApplication::processEvents();
  }

  // The left side box at the worst zoom, with `tool` pressed.
  ViewBox *LeftSide(Tool tool) {
    Show(Layer, Zoom);
    main->Panel().PressTool(tool);
    return editor->Box(BoxLeft);
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

// The centre of cell (x, y) of the extent a box shows.
QPoint Cell(int x, int y) { return {x * Zoom + Zoom / 2, y * Zoom + Zoom / 2}; }

// The cell under the bottom right corner of what shows of a box.
QPoint LastShownCell(const ViewBox *box) {
  const QRect shown = box->visibleRegion().boundingRect();
  return {(shown.right() - Zoom) / Zoom, (shown.bottom() - Zoom) / Zoom};
}

// Moves with the left button held from `from` to `to` and back to the cell
// beside `from` in turn, each move with its repaint.
void Drag(benchmark::State &state, ViewBox *box, QPoint from, QPoint to) {
  const QPoint ends[] = {Cell(to.x(), to.y()), Cell(from.x() + 1, from.y())};
  QTest::mousePress(box, Qt::LeftButton, {}, Cell(from.x(), from.y()));
  int n = 0;
  for (auto _ : state) {
    QTest::mouseMove(box, ends[n++ % 2]);
    QCoreApplication::processEvents();
  }
  QTest::mouseRelease(box, Qt::LeftButton, {}, ends[n % 2]);
  QCoreApplication::processEvents();
}

void PenMove(benchmark::State &state) {
  ViewBox *box = TheFixture().LeftSide(Tool::Pen);
  Drag(state, box, {20, 40}, {20, 40});
}

void LinePreview(benchmark::State &state) {
  ViewBox *box = TheFixture().LeftSide(Tool::Line);
  Drag(state, box, {0, 0}, LastShownCell(box));
}

void RectanglePreview(benchmark::State &state) {
  ViewBox *box = TheFixture().LeftSide(Tool::Rect);
  Drag(state, box, {0, 0}, LastShownCell(box));
}

// Left and right clicks in turn, so that each fills the whole path with the
// other colour.
void FloodFill(benchmark::State &state) {
  ViewBox *box = TheFixture().LeftSide(Tool::Fill);
  int n = 0;
  for (auto _ : state) {
    const Qt::MouseButton button = n++ % 2 ? Qt::RightButton : Qt::LeftButton;
    QTest::mouseClick(box, button, {}, Cell(0, 0));
    QCoreApplication::processEvents();
  }
}

void FullRepaint(benchmark::State &state) {
  Fixture &f = TheFixture();
  f.Show(Layer, Zoom);
  for (auto _ : state) {
    f.editor->PaintAllViews();
    QCoreApplication::processEvents();
  }
}

// A new editor, maximized in the 4K main window, shown and painted; closed
// again outside the time.
void OpenEditor(benchmark::State &state) {
  Fixture &f = TheFixture();
  const TVehicle &source = *f.stored.Fleets[0]->Vehicles[0];
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = std::make_unique<TVehicle>(source);
    state.ResumeTiming();
    auto *opened = new TVehicleForm(f.openMain->Context(), *copy, f.host);
    QMdiSubWindow *window = f.openMain->AddChild(opened);
    window->showMaximized();
    QCoreApplication::processEvents();
    state.PauseTiming();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    copy.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(PenMove);
BENCHMARK(LinePreview);
BENCHMARK(RectanglePreview);
BENCHMARK(FloodFill)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenEditor)->Unit(benchmark::kMillisecond);

constexpr double OpenMicrosLimit = 10000;
constexpr double WindowBytesLimit = 8 * 1024 * 1024;

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TheFixture();
  const int result = bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    const struct {
      const char *benchmark, *what;
    } frames[] = {
        {"PenMove", "pen move with its repaint"},
        {"LinePreview", "line preview, corner to corner of what shows"},
        {"RectanglePreview", "rectangle preview, corner to corner of what shows"},
        {"FloodFill", "flood fill of a path through the whole side, with its undo copy"},
        {"FullRepaint", "full repaint of every box"},
    };
    for (const auto &frame : frames)
      if (const double micros = t.Micros(frame.benchmark); micros > 0)
        figures.push_back(bench::WithinTime(std::string("4K editor, worst zoom: ") + frame.what,
                                            micros, bench::FrameMicros, "a 60 Hz frame"));
    if (const double micros = t.Micros("OpenEditor"); micros > 0)
      figures.push_back(bench::WithinTime("open an editor on the largest vehicle, layers as read",
                                          micros, OpenMicrosLimit, "well inside a 60 Hz frame"));
    const double bytes = TheFixture().windowBytes;
    figures.push_back({"editor window's memory beside its vehicle, worst zoom, 4K", bytes,
                       WindowBytesLimit, bench::Size(bytes), "≤ " + bench::Size(WindowBytesLimit)});
    return figures;
  });
  TheFixture().main.reset();
  TheFixture().openMain.reset();
  return result;
}
