#pragma once

#include "core/model/vehicle.h"

namespace kwy {

// The vehicle editor as the windows that work on its vehicle see it: the
// property pages of its bottom panel and the steam points and move dialogs.
// They hold no vehicle data of their own and read the editor's vehicle
// whenever they draw.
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

} // namespace kwy
