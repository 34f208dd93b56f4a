#pragma once

#include "core/model/vehicle.h"

#include <QString>

#include <functional>

namespace kwy {

// The question a zoom layer switch asks before it changes the vehicle.
enum class ZoomQuestion {
  Remove, // the layer is present: drop it, and its zoom file at the next save?
  Create, // no zoom file holds the layer: make a new one?
};

// What switching a zoom layer did.
enum class ZoomSwitch {
  Removed,    // the present layer is gone; its zoom file goes at the next save
  Kept,       // the removal was declined: nothing changed
  Read,       // the absent layer was read from its zoom file
  ReadFailed, // that file could not be read: the layer stays absent
  Created,    // a new layer scaled up from the coarser one, in memory only
  NotCreated, // the new layer was declined: nothing changed
};

struct ZoomSwitchOutcome {
  ZoomSwitch result = ZoomSwitch::Kept;
  // The zoom file that was read or failed to read; empty otherwise.
  QString path;
};

// Switches zoom layer `layer` of `vehicle` as its check box does: a present
// layer is removed once `confirm` agrees; an absent one is read from the zoom
// file that FindZoomFile finds under `zoomFileBase` (empty: the document has
// no folder yet, so no file), and without such a file made anew once
// `confirm` agrees. Whoever shows the layer and keeps its edit history
// follows the outcome.
ZoomSwitchOutcome SwitchZoomLayer(TVehicle &vehicle, int layer, const QString &zoomFileBase,
                                  const std::function<bool(ZoomQuestion)> &confirm);

} // namespace kwy
