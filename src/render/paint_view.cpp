#include "render/paint_view.h"

#include "core/codec/view_scan.h"
#include "core/model/pixel_rect.h"
#include "core/pixels/line.h"
#include "core/properties/steam_points.h"
#include "render/cell_drawing.h"
#include "render/view_boxes.h"

#include <algorithm>
#include <variant>

namespace kwy {

namespace {

inline constexpr QRgb SteamFrameColor = 0xFFFF0000u;     // (255, 0, 0)
inline constexpr QRgb PlacementZoneColor = 0xFF00FF00u;  // (0, 255, 0)
inline constexpr QRgb SelectionFrameColor = 0xFFFFFFFFu; // (255, 255, 255)
// Between the white dots: the frame shows on white cells too.
inline constexpr QRgb SelectionFrameDarkColor = 0xFF000000u;

// Rows of the steam source area above its anchor row, in normal pixels.
inline constexpr int SteamAreaRows = 7;

// One box being painted: its image and the part of the box it holds, the
// view's buffer, the extent shown and the row shift that maps buffer rows to
// the box's cell rows.
struct BoxPaint {
  QImage &image;
  QPoint origin;
  ConstViewPixels buffer;
  ViewScan scan;
  int zoom;
  NightMode mode;

  int Shift() const { return scan.Top(); }
};

QSize CellImageSize(const ViewScan &scan, int zoom) {
  return QSize(scan.Width() * zoom, scan.Height() * zoom);
}

void PrepareImage(QImage &image, QSize size) {
  if (image.size() != size || image.format() != QImage::Format_RGB32)
    image = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
}

void DrawDragPreview(BoxPaint &box, const DragPreview &drag) {
  const int s = box.Shift();
  if (drag.shape == DragPreview::Shape::Line) {
    for (const QPoint &p : LinePoints(drag.start, drag.end))
      DrawCell(box.image, box.origin, drag.color, p.x(), p.y() - s, box.mode, box.zoom);
  } else if (drag.shape == DragPreview::Shape::Rectangle) {
    const PixelRect r =
        PixelRect::Spanning(drag.start.x(), drag.start.y(), drag.end.x(), drag.end.y());
    DrawCells(box.image, box.origin, drag.color, QRect(r.xMin, r.yMin - s, r.Width(), r.Height()),
              box.mode, box.zoom);
  }
}

// A steam point is stored in normal pixels of the left side: x from its left
// end, y up from the bottom row, and the source area reaching from x towards
// larger x. The right box shows the other side, so there it is mirrored.
void DrawSteamFrames(BoxPaint &box, const TVehicle &vehicle, int layer, bool mirrored) {
  const int zf = LayerScale(layer);
  const int length = vehicle.Length;
  const int s = box.Shift();
  const int count = std::min<int>(vehicle.SteamCount, MaxSteamPoints);
  for (int j = 0; j < count; ++j) {
    // Stored as 16-bit values; shown as unsigned numbers everywhere.
    const int x = std::uint16_t(vehicle.Steam[3 * j]);
    const int y = std::uint16_t(vehicle.Steam[3 * j + 1]);
    const int len = std::uint16_t(vehicle.Steam[3 * j + 2]);
    const int ax = mirrored ? (length - x) * zf - 1 : x * zf;
    const int ay = box.buffer.height - y * zf - 1 - s;
    const int ex = mirrored ? ax - len * zf + 1 : ax + len * zf - 1;
    DrawDottedFrame(box.image, box.origin, ax, ay, ax, ay, SteamFrameColor, box.zoom);
    DrawDottedFrame(box.image, box.origin, ax, ay, ex, ay - SteamAreaRows * zf + 1, SteamFrameColor,
                    box.zoom);
  }
}

// The rows of the left box in which a placement click is accepted, over the
// vehicle's length. Placement happens in the normal layer only.
void DrawPlacementZone(BoxPaint &box, const TVehicle &vehicle) {
  const int h = box.scan.Height();
  const int sideHeight = vehicle.SideHeight[LayerNormal];
  const int top = h - std::min(sideHeight, SteamHighestRow + 1);
  DrawDottedFrame(box.image, box.origin, 0, top, vehicle.Length - 1, h - 1 - SteamLowestRow,
                  PlacementZoneColor, box.zoom);
}

void DrawSelectionFrame(BoxPaint &box, const SelectionCorners &selection) {
  const auto rect = selection.Rect(box.buffer.width, box.buffer.height);
  if (!rect)
    return;
  const int s = box.Shift();
  DrawTwoToneFrame(box.image, box.origin, rect->xMin, rect->yMin - s, rect->xMax, rect->yMax - s,
                   SelectionFrameColor, SelectionFrameDarkColor, box.zoom);
}

} // namespace

QSize BoxImageSize(const TVehicle &vehicle, int layer, int tag, int screenZoom) {
  if (!vehicle.LayerPresent(layer) || tag < 0 || tag >= BoxCount)
    return QSize();
  return CellImageSize(ViewScan(vehicle, tag, layer), std::max(screenZoom, 1));
}

namespace {

// The box's view, or the outcome that says why it has none.
std::variant<int, PaintOutcome> BoxView(const TVehicle &vehicle, int tag,
                                        const ViewPaintSettings &settings) {
  if (!vehicle.LayerPresent(settings.layer))
    return PaintOutcome::LayerAbsent;
  const auto view = ViewOfBox(tag, settings.displayMode, vehicle.Flags[settings.layer]);
  if (!view)
    return PaintOutcome::NoView;
  return *view;
}

void PaintBox(QImage &image, QPoint origin, const TVehicle &vehicle, int tag, int view,
              const ViewPaintSettings &settings, const ViewOverlay &overlay) {
  const int layer = settings.layer;
  const int zoom = std::max(settings.screenZoom, 1);
  BoxPaint box{
      image, origin,        vehicle.ViewBuffer(view, layer), ViewScan(vehicle, view, layer),
      zoom,  settings.night};
  DrawBufferCells(image, origin, box.buffer, box.Shift(), {box.scan.Width(), box.scan.Height()},
                  settings.night, zoom);
  if (overlay.drag.Active(tag))
    DrawDragPreview(box, overlay.drag);
  if (settings.pixelGrid)
    DrawPixelGrid(image, origin, zoom);
  if (BoxShowsSide(tag))
    DrawSteamFrames(box, vehicle, layer, tag == BoxRight);
  if (overlay.steamPlacing && tag == BoxLeft)
    DrawPlacementZone(box, vehicle);
  if (overlay.selection.SelBox1 == tag)
    DrawSelectionFrame(box, overlay.selection);
}

} // namespace

PaintOutcome PaintView(QImage &image, const TVehicle &vehicle, int tag,
                       const ViewPaintSettings &settings, const ViewOverlay &overlay) {
  const auto view = BoxView(vehicle, tag, settings);
  if (const auto *outcome = std::get_if<PaintOutcome>(&view))
    return *outcome;
  PrepareImage(image, BoxImageSize(vehicle, settings.layer, tag, settings.screenZoom));
  if (!image.isNull())
    PaintBox(image, QPoint(), vehicle, tag, std::get<int>(view), settings, overlay);
  return PaintOutcome::Painted;
}

PaintOutcome PaintViewArea(QImage &image, QPoint origin, const TVehicle &vehicle, int tag,
                           const ViewPaintSettings &settings, const ViewOverlay &overlay) {
  const auto view = BoxView(vehicle, tag, settings);
  if (const auto *outcome = std::get_if<PaintOutcome>(&view))
    return *outcome;
  if (!image.isNull())
    PaintBox(image, origin, vehicle, tag, std::get<int>(view), settings, overlay);
  return PaintOutcome::Painted;
}

QImage PaintViewCells(const TVehicle &vehicle, int view, int layer, int zoom, NightMode mode) {
  if (!vehicle.LayerPresent(layer) || view < 0 || view >= ViewCount)
    return QImage();
  zoom = std::max(zoom, 1);
  const ViewScan scan(vehicle, view, layer);
  QImage image;
  PrepareImage(image, CellImageSize(scan, zoom));
  if (!image.isNull())
    DrawBufferCells(image, vehicle.ViewBuffer(view, layer), scan.Top(),
                    {scan.Width(), scan.Height()}, mode, zoom);
  return image;
}

} // namespace kwy
