#pragma once

#include "core/model/pixel_rect.h"
#include "core/scaling/layer_scaling.h"
#include "ui/dialogs/edited_vehicle.h"

#include <cstdint>
#include <optional>

namespace kwy {

// The selected pixels of an editor: the view they lie in, and their rectangle
// in that view's extent (the rows of a side view counted from the extent's
// top, not the buffer's).
struct SelectedViewArea {
  int view = 0;
  PixelRect rect;
};

// What the redraw dialog needs from the vehicle editor it is opened for.
class ScaleEditor : public virtual EditedVehicle {
public:
  // The views the editor's boxes show, bit v for view v.
  virtual std::uint16_t ShownViews() const = 0;
  virtual std::optional<SelectedViewArea> SelectedArea() const = 0;
  // Redraws `views` of the layer shown (or only `area` of them) from layer
  // `from` as one undo step, marking the layer changed; the editor repaints.
  virtual void RedrawLayer(int from, ScaleMethod method, std::uint16_t views,
                           const std::optional<PixelRect> &area) = 0;
};

} // namespace kwy
