#pragma once

#include <QString>

namespace kwy {

class TFileForm;
class TVehicle;
class TVehicleForm;

// What a vehicle editor needs from the window that opened it (the fleet
// window): the document it edits and the fleet list that shows its vehicle.
class EditorHost {
public:
  virtual ~EditorHost() = default;

  // The vehicle changed in a way the editor cannot take back: the document
  // is now modified.
  virtual void EditorChangedDocument() = 0;
  // The vehicle's pixels changed, or went back or forth in the editor's
  // history (History()): the document may now be modified, or as saved.
  virtual void EditorPixelsChanged() = 0;
  // The vehicle's pixels or sizes may have changed, and a stroke of the mouse
  // is not going on: its pictures in the lists and the train preview follow.
  // A host without pictures lets it pass.
  virtual void VehiclePictureChanged(const TVehicle &) {}
  // The vehicle's name, Info[0], changed: its line in the fleet list follows.
  virtual void VehicleRenamed(const TVehicle &vehicle) = 0;
  // Where the vehicle's zoom files lie: the document's path and the
  // positions of the fleet in the document and of the vehicle in its fleet.
  virtual QString DocumentPath() const = 0;
  virtual int FleetPosition() const = 0;
  virtual int VehiclePosition(const TVehicle &vehicle) const = 0;
  // The editor is closing and leaves the fleet window's list of editors.
  virtual void EditorClosed(TVehicleForm &editor) = 0;
  // The file window of the document; Save acts on it while the editor is
  // active.
  virtual TFileForm *HostFileForm() = 0;
};

} // namespace kwy
