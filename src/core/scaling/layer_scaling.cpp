/*
 * Makes one layer of a vehicle from another at a different scale. ScaleLayer checks the pair of
 * layers first; then, for each wanted view, the source pixels are copied into a grid, the grid is
 * scaled, fitted to the target view's extent and written back into the target's buffer. The grids
 * are copies, so a view's new pixels are complete before its buffer changes. Factor and direction
 * both come from LayerScale.
 */
#include "core/scaling/layer_scaling.h"

#include "core/codec/view_scan.h"
#include "core/scaling/scale2x.h"
#include "core/scaling/scale3x.h"
#include "core/scaling/scale_down.h"

#include <algorithm>

namespace kwy {

namespace {

PixelGrid Doubled(const PixelGrid &in, int factor) {
  PixelGrid out(in.width * factor, in.height * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.Set(x, y, in.At(x / factor, y / factor));
  return out;
}

// Majority in two halvings is not one vote over 4 x 4 pixels: if three quarters hold X X above Y Y
// and the fourth only Y, the ties give X, X, X, Y and then X, though Y leads 10 to 6.
PixelGrid Down(const PixelGrid &in, ScaleMethod method) {
  return method == ScaleMethod::Majority ? ScaleDownMajority(in, 2) : ScaleDownTopLeft(in, 2);
}

} // namespace

PixelGrid ScaleGrid(const PixelGrid &in, int factor, ScaleMethod method) {
  switch (method) {
  case ScaleMethod::Doubled: return Doubled(in, factor);
  case ScaleMethod::Smooth:
    if (factor == 3)
      return Scale3x(in);
    // Any factor but 3 and 4 is taken as 2.
    return factor == 4 ? Scale2x(Scale2x(in)) : Scale2x(in);
  case ScaleMethod::Majority:
  case ScaleMethod::TopLeft: return factor == 4 ? Down(Down(in, method), method) : Down(in, method);
  }
  // Reached only by a value that is none of the enumerators, as every case returns.
  return in;
}

LayerScaleProblem CheckLayerScaling(const TVehicle &vehicle, int from, int to, ScaleMethod method) {
  if (from == to)
    return LayerScaleProblem::SameLayer;
  if (!vehicle.LayerPresent(from) || !vehicle.LayerPresent(to))
    return LayerScaleProblem::LayerMissing;
  const int sFrom = LayerScale(from), sTo = LayerScale(to);
  if ((sTo > sFrom) != ScalesUp(method))
    return LayerScaleProblem::WrongDirection;
  // Going down, the division drops the remainder: from scale 4 to 2, a source width of 9 asks for
  // a target width of 4.
  const auto scaled = [&](int size) {
    return sTo > sFrom ? size * (sTo / sFrom) : size / (sFrom / sTo);
  };
  if (vehicle.SideHeight[to] != scaled(vehicle.SideHeight[from]) ||
      vehicle.Width[to] != scaled(vehicle.Width[from]) ||
      vehicle.FrontHeight[to] != scaled(vehicle.FrontHeight[from]))
    return LayerScaleProblem::SizesDiffer;
  return LayerScaleProblem::None;
}

// Grid row 0 is buffer row scan.Top(): with a top of 5, grid row 2 comes from buffer row 7.
// PutViewGrid uses the same shift.
PixelGrid ViewGrid(const TVehicle &vehicle, int view, int layer) {
  const ViewScan scan(vehicle, view, layer);
  const ConstViewPixels buffer = vehicle.ViewBuffer(view, layer);
  PixelGrid grid(scan.Width(), scan.Height());
  for (int y = 0; y < grid.height; ++y)
    for (int x = 0; x < grid.width; ++x)
      grid.Set(x, y, buffer.At(x, scan.Top() + y));
  return grid;
}

void PutViewGrid(TVehicle &vehicle, int view, int layer, const PixelGrid &grid,
                 const std::optional<PixelRect> &area) {
  const ViewScan scan(vehicle, view, layer);
  // The corners are inclusive, hence the - 1; an empty grid gives a maximum of -1 and the loops
  // below do not run. Taking the smaller size keeps both the grid reads and the buffer writes
  // within their extents.
  const PixelRect whole{0, 0, std::min(scan.Width(), grid.width) - 1,
                        std::min(scan.Height(), grid.height) - 1};
  const PixelRect r = area ? area->ClippedTo(whole.Width(), whole.Height()) : whole;
  const ViewPixels buffer = vehicle.ViewBuffer(view, layer);
  for (int y = r.yMin; y <= r.yMax; ++y)
    for (int x = r.xMin; x <= r.xMax; ++x)
      buffer.At(x, scan.Top() + y) = grid.At(x, y);
}

PixelGrid ScaledView(const TVehicle &vehicle, int view, int from, int to, ScaleMethod method) {
  const int sFrom = LayerScale(from), sTo = LayerScale(to);
  const int factor = sTo > sFrom ? sTo / sFrom : sFrom / sTo;
  const PixelGrid scaled = ScaleGrid(ViewGrid(vehicle, view, from), factor, method);
  // The target's extent may differ from the scaled source by a row where
  // halving an odd length rounds (the roofs): it keeps its own extent.
  const ViewSize extent = vehicle.ViewExtent(view, to);
  // At gives Transparent past the scaled grid, so a row the source lacks is cleared and a surplus
  // one dropped.
  PixelGrid out(extent.width, extent.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.Set(x, y, scaled.At(x, y));
  return out;
}

LayerScaleProblem ScaleLayer(TVehicle &vehicle, int from, int to, ScaleMethod method,
                             std::uint16_t views, const std::optional<PixelRect> &area) {
  const LayerScaleProblem problem = CheckLayerScaling(vehicle, from, to, method);
  if (problem != LayerScaleProblem::None)
    return problem;
  for (int v = 0; v < ViewCount; ++v)
    if ((views & (1u << v)) && ViewPresent(v, vehicle.Flags[to]))
      PutViewGrid(vehicle, v, to, ScaledView(vehicle, v, from, to, method), area);
  // Marked even when `views` or `area` left no pixel to change.
  if (to != LayerNormal)
    vehicle.ZoomModified[to] = true;
  return LayerScaleProblem::None;
}

} // namespace kwy
