#pragma once

#include "ui/dialogs/edited_vehicle.h"

namespace kwy {

// What the steam points and move dialogs need from the vehicle editor they
// are opened for; the editor window implements both.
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
