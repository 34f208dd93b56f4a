#pragma once

#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"
#include "core/scaling/pixel_grid.h"

#include <cstdint>
#include <optional>

namespace kwy {

// How a layer is made from another of the same vehicle.
enum class ScaleMethod : std::uint8_t {
  Doubled,  // up: each pixel repeated (the fill of a new zoom layer)
  Smooth,   // up: Scale2x, twice for 4x
  Majority, // down: each block's most frequent word (ScaleDownMajority)
  TopLeft,  // down: each block's top-left pixel
};

constexpr bool ScalesUp(ScaleMethod m) {
  return m == ScaleMethod::Doubled || m == ScaleMethod::Smooth;
}

// A grid scaled up by 2, 3 or 4 (`method` Doubled or Smooth; Smooth 3x is
// Scale3x) or down by 2 or 4 (Majority or TopLeft). 4x up is Scale2x twice
// and 4x down two steps of 2, so that down after up gives the grid back.
PixelGrid ScaleGrid(const PixelGrid &in, int factor, ScaleMethod method);

// Why one layer cannot be made from another.
enum class LayerScaleProblem : std::uint8_t {
  None,
  SameLayer,      // from and to are one layer
  LayerMissing,   // one of them is not present
  WrongDirection, // an up method towards a smaller layer, or the reverse
  SizesDiffer,    // the target's sizes are not the source's scaled
};

// Whether `to` can be redrawn from `from`: both present, the method going
// their way, and the target's side height, width and front height the
// source's times the factor between them (the relation a new zoom layer
// starts with; a user who changed them has drawn to other sizes).
LayerScaleProblem CheckLayerScaling(const TVehicle &vehicle, int from, int to, ScaleMethod method);

// The pixels of view `view` of layer `to` as `method` makes them from layer
// `from`: the view's extent in the target, every pixel outside what the
// scaled source covers Transparent.
PixelGrid ScaledView(const TVehicle &vehicle, int view, int from, int to, ScaleMethod method);

// The extent of a view in its buffer as a grid, and a grid put back there.
PixelGrid ViewGrid(const TVehicle &vehicle, int view, int layer);
void PutViewGrid(TVehicle &vehicle, int view, int layer, const PixelGrid &grid,
                 const std::optional<PixelRect> &area = std::nullopt);

// Every view, as the `views` of ScaleLayer.
inline constexpr std::uint16_t AllViews = 0xFFFF;

// Redraws the views of `views` (bit v for view v; views absent from the
// target are left out) of layer `to` from layer `from`, or only `area` (in
// the target view's extent coordinates) of them. Checks first and changes
// nothing on a problem. A changed zoom layer is marked so that its zoom
// file is written at the next save.
LayerScaleProblem ScaleLayer(TVehicle &vehicle, int from, int to, ScaleMethod method,
                             std::uint16_t views,
                             const std::optional<PixelRect> &area = std::nullopt);

} // namespace kwy
