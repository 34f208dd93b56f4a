#pragma once

#include "core/model/vehicle.h"
#include "render/display_color.h"
#include "render/view_boxes.h"
#include "render/view_overlay.h"

#include <QImage>

namespace kwy {

// What an editor window paints its boxes with.
struct ViewPaintSettings {
  int layer = LayerNormal;
  int displayMode = DisplayNormal;
  int screenZoom = 4; // screen pixels per vehicle pixel of the layer, 1 to 8
  NightMode night = NightMode::Daylight;
  // Lines between the cells, from zoom PixelGridMinZoom on.
  bool pixelGrid = false;
};

// The size in screen pixels of box `tag` at `screenZoom`: the extent of view
// number `tag` (every display variant of a box has the same extent) clipped
// to its buffer, times the zoom.
QSize BoxImageSize(const TVehicle &vehicle, int layer, int tag, int screenZoom);

// Paints box `tag` of an editor window into `image`: the cells of the view the
// box shows, then the drag preview, the pixel grid, the steam frames (side
// boxes), the steam placement zone (left box) and the selection frame in white
// and black, each over the one before. `image` becomes a Format_RGB32 image of BoxImageSize, reused
// when it already is one, so repainting after every mouse move allocates nothing. A box whose tag
// shows no view in the display variant, and a layer that is not present, leave `image` as it was;
// the outcome says which. The caller decides what to tell the user.
enum class PaintOutcome { Painted, LayerAbsent, NoView };
PaintOutcome PaintView(QImage &image, const TVehicle &vehicle, int tag,
                       const ViewPaintSettings &settings, const ViewOverlay &overlay);

// A part of what PaintView paints: the box's pixels from `origin` on, as many
// as `image` (any 32-bit image, left at its size) holds, exactly as the whole
// picture has them. Pixels beyond the picture's edges keep their values.
PaintOutcome PaintViewArea(QImage &image, QPoint origin, const TVehicle &vehicle, int tag,
                           const ViewPaintSettings &settings, const ViewOverlay &overlay);

// View `view` of `layer` alone, as a box paints it without overlays: every
// pixel of the extent a zoom x zoom cell in its colour for `mode`, with the
// marker dots. A null image for an absent layer or an empty extent.
QImage PaintViewCells(const TVehicle &vehicle, int view, int layer, int zoom, NightMode mode);

} // namespace kwy
