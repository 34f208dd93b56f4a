// The pictures of the lists take nothing from a stroke. A main window of
// 1920 x 1080 (offscreen) shows a document's file window and the window of a
// fleet of sixteen typical coaches side by side with an editor opened from
// that fleet window on one of them (normal layer, screen zoom 4). A move of
// the pen there, with its repaint, measured as the editor benchmark measures
// it, with the lists open and visible showing large pictures, must take at
// most 1.2 times what it takes with those windows minimized, and with the
// lists as designed (no pictures).
//
// And the end of a stroke, when the lists take the vehicle's new picture
// (its line in the fleet window, its fleet's train in the file window), must
// fit in a 60 Hz frame.

#include "bench_figures.h"
#include "bench_vehicles.h"

#include "core/files/document_file.h"
#include "core/platform/settings_store.h"
#include "core/prompt/scripted_prompter.h"
#include "core/save/document_save.h"
#include "ui/documents/document_list_box.h"
#include "ui/documents/file_form.h"
#include "ui/documents/fleet_form.h"
#include "ui/editor/tool_panel.h"
#include "ui/editor/vehicle_form.h"
#include "ui/editor/view_box.h"
#include "ui/shell/main_form.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kwy;

namespace {

const QSize ScreenSize(1920, 1080);
constexpr PixelWord Red = 0x000000FF;
constexpr PixelWord Green = 0x0000FF00;

struct Fixture {
  QTemporaryDir folder;
  ScriptedPrompter prompter;
  std::unique_ptr<TMainForm> main;
  TFileForm *file = nullptr;
  TFleetForm *fleet = nullptr;
  TVehicleForm *editor = nullptr;

  Fixture() {
    SettingsStore::UseFolder(folder.path());
    TDocument doc;
    doc.FileName = folder.filePath(QStringLiteral("coaches.kwy"));
    doc.Fleets.push_back(std::make_unique<TFleet>());
    doc.Fleets[0]->Name = QStringLiteral("Coaches");
    for (int i = 0; i < MaxVehiclesPerFleet; ++i) {
      doc.Fleets[0]->Vehicles.push_back(bench::TypicalVehicle());
      doc.Fleets[0]->Vehicles.back()->Info[0] = QStringLiteral("Coach %1").arg(i + 1);
    }
    SaveDocument(doc);

    main = std::make_unique<TMainForm>(prompter);
    main->resize(ScreenSize);
    main->show();
    main->SetListPictures(ListPictures::Large);
    main->OpenDocument(doc.FileName);
    file = main->FileForms().first();
    file->FleetBox->SelectIndex(0);
    file->FleetBoxDblClick();
    fleet = file->FleetForms().first();
    fleet->VehicleBox->SelectIndex(3);
    fleet->VehicleBoxDblClick();
    editor = fleet->VehicleForms().first();
    file->SubWindow()->setGeometry(0, 0, 700, 300);
    fleet->SubWindow()->setGeometry(0, 300, 700, 600);
    editor->SubWindow()->setGeometry(700, 0, 1000, 700);
    main->Panel().SetMouseColor(0, Red, TypeList::Update);
    main->Panel().SetMouseColor(1, Green, TypeList::Update);
    main->Panel().PressTool(Tool::Pen);
    QCoreApplication::processEvents();
  }

  // The lists with `size` pictures, their windows shown or minimized.
  enum class Lists { Shown, Minimized };
  void Show(ListPictures size, Lists lists) {
    if (main->ListPictureSize() != size)
      main->SetListPictures(size);
    for (QMdiSubWindow *sub : {file->SubWindow(), fleet->SubWindow()}) {
      if (lists == Lists::Minimized && !sub->isMinimized())
        sub->showMinimized();
      if (lists == Lists::Shown && sub->isMinimized())
        sub->showNormal();
    }
    QCoreApplication::processEvents();
  }

  ViewBox *Box() const { return editor->Box(BoxLeft); }
  QPoint Cell(int x, int y) const {
    const int zoom = editor->CurrentScreenZoom();
    return {x * zoom + zoom / 2, y * zoom + zoom / 2};
  }
};

Fixture &TheFixture() {
  static Fixture fixture;
  return fixture;
}

// Moves with the left button held between two cells, each move with its
// repaint, as the editor benchmark's pen move does.
void PenMove(benchmark::State &state, ListPictures size, Fixture::Lists lists) {
  Fixture &f = TheFixture();
  f.Show(size, lists);
  if (f.fleet->VehicleBox->isVisible() != (lists == Fixture::Lists::Shown) ||
      f.fleet->VehicleBox->ShowsPictures() != (size != ListPictures::Off)) {
    state.SkipWithError("the lists are not as the benchmark needs them");
    return;
  }
  const QPoint ends[] = {f.Cell(20, 6), f.Cell(21, 6)};
  QTest::mousePress(f.Box(), Qt::LeftButton, {}, ends[1]);
  int n = 0;
  for (auto _ : state) {
    QTest::mouseMove(f.Box(), ends[n++ % 2]);
    QCoreApplication::processEvents();
  }
  QTest::mouseRelease(f.Box(), Qt::LeftButton, {}, ends[n % 2]);
  QCoreApplication::processEvents();
}

void PenMoveListsShown(benchmark::State &state) {
  PenMove(state, ListPictures::Large, Fixture::Lists::Shown);
}
void PenMoveListsMinimized(benchmark::State &state) {
  PenMove(state, ListPictures::Large, Fixture::Lists::Minimized);
}
void PenMoveWithoutPictures(benchmark::State &state) {
  PenMove(state, ListPictures::Off, Fixture::Lists::Shown);
}

// The release that ends a short stroke, until the lists show the new picture;
// the press and the move before it are outside the time.
void StrokeEnd(benchmark::State &state) {
  Fixture &f = TheFixture();
  f.Show(ListPictures::Large, Fixture::Lists::Shown);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Qt::MouseButton button = n++ % 2 ? Qt::RightButton : Qt::LeftButton;
    QTest::mousePress(f.Box(), button, {}, f.Cell(30, 5));
    QTest::mouseMove(f.Box(), f.Cell(40, 7));
    QCoreApplication::processEvents();
    state.ResumeTiming();
    QTest::mouseRelease(f.Box(), button, {}, f.Cell(40, 7));
    QCoreApplication::processEvents();
  }
}

BENCHMARK(PenMoveListsShown);
BENCHMARK(PenMoveListsMinimized);
BENCHMARK(PenMoveWithoutPictures);
BENCHMARK(StrokeEnd);

constexpr double PenMoveRatioLimit = 1.2;

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TheFixture();
  const int result = bench::RunWithFigures(argc, argv, [](const bench::Timings &t) {
    std::vector<bench::Figure> figures;
    const double shown = t.Micros("PenMoveListsShown");
    const struct {
      const char *benchmark, *without;
    } baselines[] = {
        {"PenMoveListsMinimized", "with the lists' windows minimized"},
        {"PenMoveWithoutPictures", "with the lists as designed, no pictures"},
    };
    for (const auto &b : baselines)
      if (const double base = t.Micros(b.benchmark); shown > 0 && base > 0)
        figures.push_back(bench::AgainstFloor(
            "pen move with its repaint, the lists open and visible with large pictures", shown,
            base, PenMoveRatioLimit, std::string("the same move ") + b.without));
    if (const double end = t.Micros("StrokeEnd"); end > 0)
      figures.push_back(bench::WithinTime(
          "end of a stroke, the lists showing the vehicle's and its train's new pictures", end,
          bench::FrameMicros, "a 60 Hz frame"));
    return figures;
  });
  TheFixture().main.reset();
  return result;
}
