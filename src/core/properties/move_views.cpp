/*
 * Moves pixel rows in place between a roof view and the end views that join it, in one layer of a
 * vehicle. Row 0 of an end view continues the last used row of its roof. Since source and target
 * rows overlap, each loop runs in the direction that reads a row before overwriting it, and the
 * roof and end steps swap order between up and down.
 */
#include "core/properties/move_views.h"

#include "core/properties/size_limits.h"

#include <algorithm>

namespace kwy {

namespace {

void CopyRow(ViewPixels to, int toRow, ConstViewPixels from, int fromRow, int columns) {
  std::copy_n(&from.At(0, fromRow), columns, &to.At(0, toRow));
}

} // namespace

int RoofRows(const TVehicle &vehicle, int layer) {
  return (vehicle.Length * LayerScale(layer)) / 2;
}

bool MoveAllowed(const TVehicle &vehicle, int layer, int n, MoveDirection direction) {
  const int h = vehicle.FrontHeight[layer];
  if (n <= 0)
    return false;
  // With h = 10 at scale 1, up allows n to 8 and down to 4.
  return direction == MoveDirection::Up ? n < h - 1 : n <= MaxHeight * LayerScale(layer) - h;
}

bool RoofPartAllowed(const TVehicle &vehicle, int layer, int n, int p) {
  return p >= 0 && n >= 0 && p + n <= RoofRows(vehicle, layer);
}

int MoveFrontRearViews(TVehicle &vehicle, int layer, int n, int p, MoveDirection direction) {
  const bool up = direction == MoveDirection::Up;
  const int r = RoofRows(vehicle, layer);
  const int w = std::min<int>(vehicle.Width[layer], MaxWidth * LayerScale(layer));
  const int h = vehicle.FrontHeight[layer];
  if (!vehicle.LayerPresent(layer) || !MoveAllowed(vehicle, layer, n, direction) ||
      !RoofPartAllowed(vehicle, layer, n, p))
    return h;
  const bool extra = vehicle.Flags[layer] & FlagExtraFrontRear;
  const int bufferRows = MaxHeight * LayerScale(layer);

  struct Pair {
    int roof, end, extraEnd;
  };
  // With r = 20, p = 5, n = 2 and h = 10, up moves roof rows 15-19 to 13-17, end rows 0-1 to roof
  // rows 18-19 and end rows 2-9 to 0-7, then clears rows 8-9.
  for (const Pair pair : {Pair{2, 3, 6}, Pair{4, 5, 7}}) {
    const ViewPixels q = vehicle.ViewBuffer(pair.roof, layer);
    const ViewPixels f = vehicle.ViewBuffer(pair.end, layer);
    const ViewPixels g = vehicle.ViewBuffer(pair.extraEnd, layer);
    if (up) {
      for (int k = r - p; k <= r - 1; ++k)
        CopyRow(q, k - n, q, k, w);
      for (int t = 0; t < n; ++t)
        CopyRow(q, r - n + t, f, t, w);
      for (const ViewPixels end : {f, g}) {
        if (end.pixels == g.pixels && !extra)
          continue;
        for (int m = n; m < h; ++m)
          CopyRow(end, m - n, end, m, w);
        for (int m = h - n; m < h; ++m)
          std::fill_n(&end.At(0, m), w, Transparent);
      }
    } else {
      // Both end views must take their rows from the roof before the roof itself shifts, or its
      // last n rows would be lost.
      for (const ViewPixels end : {f, g}) {
        if (end.pixels == g.pixels && !extra)
          continue;
        for (int m = std::min(h + n, bufferRows) - 1; m >= n; --m)
          CopyRow(end, m, end, m - n, w);
        for (int m = n - 1; m >= 0; --m)
          CopyRow(end, m, q, r - n + m, w);
      }
      for (int k = r - 1; k >= r - p; --k)
        CopyRow(q, k, q, k - n, w);
    }
  }
  // At scale 2, h = 5 and n = 3 leave 2 rows, but the smallest height, 4, is returned.
  return SizeRangeOf(SizeKind::FrontHeight, layer).Clamp(up ? h - n : h + n);
}

} // namespace kwy
