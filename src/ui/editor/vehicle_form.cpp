#include "ui/editor/vehicle_form.h"

#include "core/platform/code_page.h"
#include "ui/documents/fleet_form.h"

#include <QCloseEvent>

namespace kwy {

namespace {
constexpr QSize DesignedSize(704, 564);
}

TVehicleForm::TVehicleForm(TFleetForm &owner, TVehicle &vehicle)
    : TMdiChild(owner.MainForm(), VehicleFormTag), owner_(owner), vehicle_(vehicle) {
  setObjectName("VehicleForm");
  ApplyLanguage(true);
  resize(DesignedSize);
}

TVehicleForm::~TVehicleForm() = default;

QSize TVehicleForm::sizeHint() const { return DesignedSize; }

TFileForm *TVehicleForm::OwnerFileForm() { return &owner_.FileForm(); }

void TVehicleForm::ApplyLanguage(bool) { UpdateCaption(); }

void TVehicleForm::UpdateCaption() {
  // Shown as the 8-bit code page of the game has it.
  setWindowTitle(FromAnsi(ToAnsi(vehicle_.Info[0])));
}

void TVehicleForm::MarkModified(int layer) {
  if (layer >= 0 && layer < ZoomLayerCount)
    vehicle_.ZoomModified[std::size_t(layer)] = true;
  owner_.MarkModified();
}

void TVehicleForm::closeEvent(QCloseEvent *event) {
  owner_.RemoveVehicleForm(this);
  event->accept();
}

} // namespace kwy
