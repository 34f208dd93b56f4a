#pragma once

// A main window (offscreen) with an editor on the largest vehicle (256 x 14,
// drawn like a coach), for the benchmarks that drive the editor.

#include "bench_vehicles.h"

#include "core/platform/settings_store.h"
#include "core/prompt/scripted_prompter.h"
#include "ui/editor/editor_host.h"
#include "ui/editor/vehicle_form.h"
#include "ui/shell/main_form.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <memory>

namespace kwy::bench {

// The fleet window the editor reports to: it takes every report and does
// nothing.
class EditorBenchHost : public EditorHost {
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

enum class EditorPlacement { AsOpened, Maximized };

// The main window of `size` on a settings store of its own, shown, with the
// largest vehicle; Open makes its editor.
struct EditorWindow {
  QTemporaryDir settings;
  ScriptedPrompter prompter;
  EditorBenchHost host;
  TVehicle vehicle;
  std::unique_ptr<TMainForm> main;
  TVehicleForm *editor = nullptr;

  explicit EditorWindow(QSize size) {
    SettingsStore::UseFolder(settings.path());
    vehicle.Length = MaxLength;
    vehicle.SideHeight[LayerNormal] = MaxHeight;
    vehicle.Width[LayerNormal] = MaxWidth;
    vehicle.FrontHeight[LayerNormal] = MaxHeight;
    DrawTypicalLayer(vehicle, LayerNormal);
    main = std::make_unique<TMainForm>(prompter);
    main->resize(size);
    main->show();
    QCoreApplication::processEvents();
  }

  void Open(EditorPlacement placement) {
    editor = new TVehicleForm(main->Context(), vehicle, host);
    QMdiSubWindow *window = main->AddChild(editor);
    if (placement == EditorPlacement::Maximized)
      window->showMaximized();
    QCoreApplication::processEvents();
  }
};

} // namespace kwy::bench
