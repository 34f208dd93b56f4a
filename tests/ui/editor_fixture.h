#pragma once

#include "app_fixture.h"
#include "core/model/vehicle.h"
#include "core/prompt/scripted_prompter.h"
#include "ui/editor/editor_host.h"
#include "ui/editor/tool_panel.h"
#include "ui/editor/vehicle_form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace kwy::test {

// Stands in for the fleet window: counts what the editors report.
class FakeEditorHost : public EditorHost {
public:
  int changes = 0;
  int renames = 0;
  std::vector<TVehicleForm *> closed;

  void EditorChangedDocument() override { ++changes; }
  void EditorPixelsChanged() override { ++changes; }
  void VehicleRenamed(const TVehicle &) override { ++renames; }
  QString DocumentPath() const override { return "set.kwy"; }
  int FleetPosition() const override { return 0; }
  int VehiclePosition(const TVehicle &) const override { return 0; }
  void EditorClosed(TVehicleForm &editor) override { closed.push_back(&editor); }
  TFileForm *HostFileForm() override { return nullptr; }
};

// Every language text reads "T" and its number, so tests can tell them apart.
inline QString TestText(int number, LangEntry) { return QStringLiteral("T%1").arg(number); }

// A main window with its work space and tool panel, and editors opened in it
// for vehicles of the test's own.
class EditorFixture : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    panel = &Form().Panel();
    area = Form().MdiArea();
  }

  // A vehicle that lives as long as the windows of the test.
  TVehicle &NewVehicle() { return vehicles.emplace_back(); }

  // Opens an editor for `vehicle` as the active window.
  TVehicleForm *Open(TVehicle &vehicle) {
    auto *form = new TVehicleForm(Form().Context(), vehicle, host);
    Form().AddChild(form);
    Flush(); // lays the window out
    return form;
  }

  // Makes another kind of window (a file window) the active one.
  QWidget *OpenOtherWindow() {
    QWidget *other = Form().NewFileWindow(QString());
    Flush();
    return other;
  }

  void Activate(TVehicleForm *form) {
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form->parentWidget()));
  }

  template <typename T> T *Find(QWidget *root, const char *name) {
    T *found = root->findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  std::deque<TVehicle> vehicles;
  ScriptedPrompter &prompter = prompter_;
  FakeEditorHost host;
  QMdiArea *area = nullptr;
  ToolPanel *panel = nullptr;
};

// One editor open for a vehicle whose sides are 10 rows high: their extent
// lies 4 rows down in the buffers. Cells are counted as the boxes show them,
// rows from the top of the extent, at the normal layer's zoom 4.
class SideViewEditorTest : public EditorFixture {
protected:
  void SetUp() override {
    EditorFixture::SetUp();
    vehicle = &NewVehicle();
    vehicle->SideHeight[LayerNormal] = 10;
    form = Open(*vehicle);
  }

  static constexpr int shift = 4;
  // The centre of cell (x, row) of a box.
  static QPoint Cell(int x, int row) { return {x * 4 + 2, row * 4 + 2}; }
  ViewBox *Box(int tag = BoxLeft) { return form->Box(tag); }
  PixelWord &Side(int x, int row) {
    return vehicle->ViewBuffer(BoxLeft, LayerNormal).At(x, row + shift);
  }

  TVehicle *vehicle = nullptr;
  TVehicleForm *form = nullptr;
};

} // namespace kwy::test
