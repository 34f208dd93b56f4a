#include "render/vehicle_thumbnail.h"

#include "render/cell_drawing.h"

namespace kwy {

namespace {

constexpr int RightSide = 0;
constexpr int LeftSide = 1;

} // namespace

void DrawVehicleThumbnail(QImage &row, const TVehicle &vehicle) {
  const bool zoom2 = vehicle.ZoomPresent[LayerZoom2];
  const int layer = zoom2 ? LayerZoom2 : LayerNormal;
  const int b = zoom2 ? 2 : 1; // source pixels per normal pixel
  const int z = zoom2 ? 1 : 2; // screen pixels per source pixel
  const int quarter = row.width() / 4;
  // The left side view first, then the right one; starts in normal pixels.
  for (const int view : {LeftSide, RightSide}) {
    const int x0 = view == LeftSide ? quarter + 2 : quarter - vehicle.Length - 2;
    const ConstViewPixels buffer = vehicle.ViewBuffer(view, layer);
    const int columns = std::min(vehicle.ViewExtent(view, layer).width, buffer.width);
    for (int r = 0; r < buffer.height; ++r)
      for (int c = 0; c < columns; ++c) {
        const PixelWord word = buffer.At(c, r);
        if (word != Transparent)
          DrawCell(row, word, x0 * b + c, r + 1, NightMode::Daylight, z);
      }
  }
}

} // namespace kwy
