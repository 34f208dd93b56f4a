#pragma once

#include "core/model/vehicle.h"
#include "ui/shell/mdi_child.h"

namespace kwy {

class TFleetForm;

// The editor window of one vehicle of a fleet. The fleet window opens it,
// lists it in its VehicleForms and closes it with the vehicle or the fleet;
// the editor removes itself from that list as it closes. It edits the
// vehicle in place and marks the document modified through its fleet window.
class TVehicleForm : public TMdiChild {
  Q_OBJECT

public:
  TVehicleForm(TFleetForm &owner, TVehicle &vehicle);
  ~TVehicleForm() override;

  TFleetForm &FleetForm() const { return owner_; }
  TVehicle &Vehicle() const { return vehicle_; }

  // The caption is the vehicle's first information string.
  void UpdateCaption();
  // Reports a change of the vehicle: an edited zoom layer is written at the
  // next save, and the document becomes modified.
  void MarkModified(int layer);

  void ApplyLanguage(bool first) override;
  TFileForm *OwnerFileForm() override;

  QSize sizeHint() const override;

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  TFleetForm &owner_;
  TVehicle &vehicle_;
};

} // namespace kwy
