#pragma once

// The vehicle the benchmarks measure: a typical drawn coach, in any size.

#include "core/model/document.h"
#include "core/model/pixel_word.h"
#include "core/model/vehicle.h"

#include <memory>

namespace kwy::bench {

// A coach side in normal pixels, scale times finer: transparent above the
// roof line, a body in three shades with a darker panel seam every 16 fine
// pixels, window bands of the three night groups, lamps at the ends, an
// underframe with wheels. Its rows have runs of a few to a few dozen equal
// words, as drawn vehicles do.
inline void DrawCoach(ViewPixels side, int length, int height, int scale) {
  const int top = side.height - height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < length; ++x) {
      const int u = x / scale, v = y / scale;
      PixelWord word = Transparent;
      if (v == 0)
        word = (u % 2) ? HalfTransparent : Transparent;
      else if (v < 11) {
        const PixelWord shade[] = {0x00305080, 0x00406090, 0x003858A0};
        word = shade[v / 4] - ((x % 16 == 0) ? 0x00101010 : 0);
        if (v >= 3 && v <= 6 && u % 12 >= 3 && u % 12 <= 9)
          word = MakePixelWord(ColorWindow0Yellow + (u / 12) % 3, 0x00A0C0D0);
        if (v == 8 && (u < 2 || u >= length / scale - 2))
          word = MakePixelWord(u < 2 ? ColorLampWhite : ColorLampRed, 0x00C0C0C0);
      } else {
        const bool wheel = u % 32 >= 4 && u % 32 < 10;
        word = wheel ? 0x00101010 : (v == 11 ? 0x00202020 : Transparent);
      }
      side.At(x, top + y) = word;
    }
}

// A roof seen from above (columns across the coach, rows along it): grey with
// a lighter ridge and a vent every eight normal rows.
inline void DrawRoof(ViewPixels roof, ViewSize extent, int scale) {
  for (int y = 0; y < extent.height; ++y)
    for (int x = 0; x < extent.width; ++x) {
      const bool ridge = x / scale == extent.width / scale / 2;
      const bool vent = (y / scale) % 8 == 4 && !ridge;
      roof.At(x, y) = vent ? 0x00303030 : ridge ? 0x00A0A0A0 : 0x00707070;
    }
}

// A coach end: the body colour with a window band and two lamps.
inline void DrawEnd(ViewPixels end, ViewSize extent, int scale, bool front) {
  for (int y = 0; y < extent.height; ++y)
    for (int x = 0; x < extent.width; ++x) {
      const int u = x / scale, v = y / scale;
      PixelWord word = 0x00406090;
      if (v >= 2 && v <= 5 && u >= 2 && u < extent.width / scale - 2)
        word = MakePixelWord(ColorWindow0Neon, 0x00A0C0D0);
      if (v == extent.height / scale - 3 && (u == 1 || u == extent.width / scale - 2))
        word = MakePixelWord(front ? ColorLampWhite : ColorLampRed, 0x00C0C0C0);
      end.At(x, y) = word;
    }
}

// Draws every present view of a layer as a coach.
inline void DrawTypicalLayer(TVehicle &v, int layer) {
  const int s = LayerScale(layer);
  for (int view = 0; view < ViewCount; ++view) {
    if (!ViewPresent(view, v.Flags[layer]))
      continue;
    const ViewPixels buffer = v.ViewBuffer(view, layer);
    const ViewSize extent = v.ViewExtent(view, layer);
    if (ViewIsSide(view))
      DrawCoach(buffer, extent.width, extent.height, s);
    else if (ViewIsRoof(view))
      DrawRoof(buffer, extent, s);
    else
      DrawEnd(buffer, extent, s, view % 2 == 1);
  }
}

// A typical coach: 96 pixels long, the six views every vehicle has and the
// doors-open sides, drawn in every layer it has.
inline std::unique_ptr<TVehicle> TypicalVehicle(bool zoom2 = false, bool zoom4 = false) {
  auto v = std::make_unique<TVehicle>();
  v->Length = 96;
  v->SideHeight[LayerNormal] = 13;
  v->Width[LayerNormal] = 10;
  v->FrontHeight[LayerNormal] = 12;
  v->Flags[LayerNormal] |= FlagDoorsLeft | FlagDoorsRight;
  v->Info[0] = QStringLiteral("Coach");
  for (const auto &[layer, wanted] : {std::pair{LayerZoom2, zoom2}, std::pair{LayerZoom4, zoom4}})
    if (wanted) {
      v->CreateLayer(layer);
      v->Flags[layer] = v->Flags[LayerNormal];
    }
  for (int layer = 0; layer < LayerCount; ++layer)
    if (v->LayerPresent(layer))
      DrawTypicalLayer(*v, layer);
  return v;
}

} // namespace kwy::bench
