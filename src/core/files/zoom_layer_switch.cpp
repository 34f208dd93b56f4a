/*
 * Turns one zoom layer of a vehicle off or on by taking the first branch that applies: already
 * present, found on disk, or to be created.
 */
#include "core/files/zoom_layer_switch.h"

#include "core/files/zoom_file.h"

namespace kwy {

ZoomSwitchOutcome SwitchZoomLayer(TVehicle &vehicle, int layer, const QString &zoomFileBase,
                                  const std::function<bool(ZoomQuestion)> &confirm) {
  if (vehicle.ZoomPresent[layer]) {
    if (!confirm(ZoomQuestion::Remove))
      return {ZoomSwitch::Kept, {}};
    vehicle.FreeLayer(layer);
    return {ZoomSwitch::Removed, {}};
  }
  const QString path = FindZoomFile(zoomFileBase, layer);
  if (!path.isEmpty()) {
    // Both tests must hold; a file that was found but fails ends here as ReadFailed, without the
    // offer of a new layer.
    const bool read =
        ReadZoomFile(vehicle, path, layer) == ZoomReadResult::Read && vehicle.ZoomPresent[layer];
    return {read ? ZoomSwitch::Read : ZoomSwitch::ReadFailed, path};
  }
  if (!confirm(ZoomQuestion::Create))
    return {ZoomSwitch::NotCreated, {}};
  vehicle.CreateLayer(layer, LayerFill::ScaledUp);
  return {ZoomSwitch::Created, {}};
}

} // namespace kwy
