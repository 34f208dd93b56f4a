#pragma once

// A vehicle for the view sheet tests: all three layers, all sixteen views
// present and painted with every colour type, and a few words whose type
// code none of the twelve types has.

#include "core/codec/view_scan.h"
#include "core/sheet/type_palette.h"
#include "core/sheet/view_sheet.h"
#include "support/model_samples.h"

#include <memory>
#include <ostream>

namespace kwy::test {

inline constexpr std::uint32_t EveryViewFlags =
    FlagRunCoded | FlagExtraFrontRear | FlagExtraSide | FlagDoorsRight | FlagDoorsLeft;

// Words beyond colour and type, as the extended run form and other editors
// leave them, each put at the first pixel of a view's extent.
struct OddWord {
  int view;
  PixelWord word;
};
inline constexpr OddWord OddWords[] = {
    {0, 0x80050100u}, {3, 0x63123456u}, {10, 0xC0000001u}, {15, 0x41ABCDEFu}};

inline std::unique_ptr<TVehicle> SheetSampleVehicle() {
  auto v = SampleVehicle(7, true, true);
  for (int layer = 0; layer < LayerCount; ++layer) {
    v->Flags[std::size_t(layer)] |= EveryViewFlags;
    PaintLayer(*v, layer, 11 + layer);
    for (const OddWord &odd : OddWords) {
      const ViewScan scan(*v, odd.view, layer);
      v->ViewBuffer(odd.view, layer).pixels[scan.Offset(0, false)] = odd.word;
    }
  }
  return v;
}

// What an import of an exported sheet reads: the type picture painted with
// the palette, the description as it was written.
inline SheetInput InputOf(const ViewSheet &sheet) {
  SheetInput input;
  input.colors = sheet.colors;
  input.colorsPath = QStringLiteral("s.png");
  SheetPicture types{sheet.colors.width, sheet.colors.height, {}};
  for (const std::uint8_t type : sheet.types)
    types.pixels.push_back(0xFF000000u | TypePalette[type]);
  input.types = types;
  input.typesPath = QStringLiteral("s.types.png");
  input.description = sheet.description;
  input.descriptionPath = QStringLiteral("s.json");
  return input;
}

// Sets every pixel of the layer's extents to `word`, so that whatever is
// read back there comes from the sheet; outside them the buffers stay.
inline void FillExtents(TVehicle &v, int layer, PixelWord word) {
  for (int view = 0; view < ViewCount; ++view) {
    const ViewScan scan(v, view, layer);
    const ViewPixels b = v.ViewBuffer(view, layer);
    for (std::size_t k = 0; k < scan.Count(); ++k)
      b.pixels[scan.Offset(k, false)] = word;
  }
}

// Every word of a layer's buffers that differs, as (view, x, y) of the buffer.
struct ChangedWord {
  int view, x, y;
  PixelWord before, after;
  bool operator==(const ChangedWord &) const = default;
  friend void PrintTo(const ChangedWord &c, std::ostream *out) {
    *out << "view " << c.view << " (" << c.x << ", " << c.y << "): " << std::hex << c.before
         << " -> " << c.after << std::dec;
  }
};
inline std::vector<ChangedWord> ChangedWords(const TVehicle &a, const TVehicle &b, int layer) {
  std::vector<ChangedWord> changed;
  for (int view = 0; view < ViewCount; ++view) {
    const ConstViewPixels pa = a.ViewBuffer(view, layer);
    const ConstViewPixels pb = b.ViewBuffer(view, layer);
    for (int y = 0; y < pa.height; ++y)
      for (int x = 0; x < pa.width; ++x)
        if (pa.At(x, y) != pb.At(x, y))
          changed.push_back({view, x, y, pa.At(x, y), pb.At(x, y)});
  }
  return changed;
}

} // namespace kwy::test
