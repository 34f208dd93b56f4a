#pragma once

#include "core/model/vehicle.h"

namespace kwy {

// What the steam points and move dialogs need from the vehicle editor they
// are opened for. The editor window implements both; the dialogs hold no
// vehicle data of their own and read the editor's vehicle whenever they draw.
class EditedVehicle {
public:
  virtual ~EditedVehicle() = default;

  virtual TVehicle &Vehicle() const = 0;
  // The layer shown: 2 normal scale, 1 zoom 2, 0 zoom 4.
  virtual int Layer() const = 0;
  virtual void PaintAllViews() = 0;
  // Reports a change of the vehicle: an edited zoom layer is written at the
  // next save, and the document becomes modified.
  virtual void MarkModified() = 0;
};

class SteamEditor : public virtual EditedVehicle {
public:
  // Switches to the normal-scale layer (its tab), as a click on the tab does.
  virtual void ShowNormalLayer() = 0;
  // The editor waits for a click into its left side view; when placement
  // ends it shows the steam dialog again.
  virtual void StartSteamPlacement() = 0;
};

class MoveEditor : public virtual EditedVehicle {
public:
  // Puts the front height of the layer shown into its up-down (kept within
  // its limits) and writes the sizes to the vehicle, re-arranging the views.
  virtual void SetFrontHeight(int height) = 0;
};

} // namespace kwy
