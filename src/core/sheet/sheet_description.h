#pragma once

#include "core/model/pixel_word.h"
#include "core/sheet/sheet_layout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kwy {

// The version of the view sheet format this program writes and reads.
inline constexpr int SheetFormatVersion = 1;

// A pixel whose word the colour and the type picture cannot carry (a type
// code outside the twelve types), at its place in the sheet.
struct SheetWord {
  int x = 0;
  int y = 0;
  PixelWord word = 0;
  bool operator==(const SheetWord &) const = default;
};

// The layer a sheet was made from and the sizes that fix its layout: the
// vehicle's length in normal pixels, the layer's side height, width and
// front height in the layer's pixels.
struct SheetSizes {
  int layer = LayerNormal;
  int length = 0;
  int sideHeight = 0;
  int width = 0;
  int frontHeight = 0;
  bool operator==(const SheetSizes &) const = default;
};

// What NAME.json says of a sheet: its sizes, where each view lies, the
// pictures' file names and the words beyond colour and type.
struct SheetDescription {
  int formatVersion = SheetFormatVersion;
  SheetSizes sizes;
  std::uint32_t flags = 0; // the layer's flags word, telling which views are present
  SheetLayout layout;
  QString image;     // file name of the colour picture
  QString typeImage; // file name of the colour type picture
  std::vector<SheetWord> words;
};

// The sizes of `layer` of `vehicle`.
SheetSizes SheetSizesOf(const TVehicle &vehicle, int layer);

// The description of `layer` of `vehicle` as an export writes it, without
// file names and words.
SheetDescription DescribeSheet(const TVehicle &vehicle, int layer);

// The name of a view's frame in NAME.json: "view00" to "view15".
QString SheetFrameName(int view);

// The JSON text of NAME.json. It follows the layout of sprite sheet
// descriptions that image tools and game engines read: "frames", an object
// with one frame per view under its name (SheetFrameName), each with its
// "frame" rectangle, and "meta" with the picture's name and size; what this
// program needs besides lives in meta's "kwySheet" object, the palette of
// colour types among it.
QByteArray DescriptionJson(const SheetDescription &description);

// Reads a description. Nothing when the text is not JSON or lacks the
// "kwySheet" object or one of its sizes; a format version other than this
// program's is read all the same, for the caller to refuse by name. The
// frames are not read back: the sizes fix the layout, so a description
// whose frames are a list, as this program wrote them before, reads the
// same.
std::optional<SheetDescription> ParseDescription(QByteArrayView json);

} // namespace kwy
