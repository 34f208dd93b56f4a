#pragma once

#include "core/model/vehicle.h"
#include "core/sheet/sheet_description.h"
#include "core/sheet/sheet_issue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kwy {

// A picture in memory: width x height pixels row by row, each 0xAARRGGBB
// (alpha in the top byte, then red, green and blue), as image libraries hold
// 32-bit pixels.
struct SheetPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const {
    return pixels[std::size_t(x) + std::size_t(y) * std::size_t(width)];
  }
};

// One layer of a vehicle as a view sheet: the colour picture (each pixel the
// word's RGB, Transparent as alpha 0, outside the views alpha 0), the colour
// type of each pixel (an index into TypePalette; Transparent outside the
// views) and the description, whose words carry what colour and type cannot.
struct ViewSheet {
  SheetPicture colors;
  std::vector<std::uint8_t> types;
  SheetDescription description;
};

ViewSheet ExportSheet(const TVehicle &vehicle, int layer);

// What an import reads: the colour picture, the type picture if there is one
// and the description if there is one, with their paths for the messages.
struct SheetInput {
  SheetPicture colors;
  QString colorsPath;
  std::optional<SheetPicture> types;
  QString typesPath;
  std::optional<SheetDescription> description;
  QString descriptionPath;
};

// What becomes of a pixel neither opaque nor transparent: refused, or opaque
// from half opacity (alpha 128) up and transparent below.
enum class AlphaRule { Refuse, Threshold };

// The words a sheet gives each view's extent (row by row), or why it is
// refused.
struct SheetWords {
  SheetIssue issue;
  std::array<std::vector<PixelWord>, ViewCount> views;
};

// Reads the sheet against `layer` of `vehicle`, which it leaves alone. Each
// pixel of a view becomes Transparent where the colour picture is
// transparent; otherwise the word of its type (from the type picture, Normal
// without one) and its colour. Transparent and Halftransparent carry no
// colour, so a pixel whose type in the picture is still the layer's but
// whose colour was painted over takes that colour as a Normal pixel: a
// drawing made on the colour picture alone comes in as it looks. A pixel of
// the description's words keeps that word while colour and type are still
// those it was exported with. Refused: pictures of another size than the
// layer's sheet, a description of another format version, layer or sizes, a
// type pixel outside the palette and, under AlphaRule::Refuse, a partly
// transparent colour pixel; the first such pixel in view order is named.
SheetWords ReadSheet(const TVehicle &vehicle, int layer, const SheetInput &input, AlphaRule rule);

// Puts words that ReadSheet accepted into the layer's extents.
void PlaceSheet(TVehicle &vehicle, int layer, const SheetWords &words);

} // namespace kwy
