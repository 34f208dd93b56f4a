/*
 * Turns one layer of a vehicle into a view sheet's pictures and back. ExportSheet paints each view
 * pixel's colour and type at its place in the layout and lists the words those two cannot
 * reproduce. ReadSheet walks the same pixels and collects one word for each, or returns an issue
 * and no words. PlaceSheet alone writes to the vehicle, so a refused sheet changes nothing. It
 * matches words to pixels by their order, so it needs the same layer and sizes that ReadSheet was
 * given.
 */
#include "core/sheet/view_sheet.h"

#include "core/codec/view_scan.h"
#include "core/sheet/type_palette.h"

#include <unordered_map>

namespace kwy {

namespace {

constexpr std::uint32_t AlphaMask = 0xFF000000u;
constexpr std::uint32_t Opaque = 0xFFu;
// Under AlphaRule::Threshold, the least alpha that counts as opaque.
constexpr std::uint32_t ThresholdAlpha = 128;

// The colour picture's pixel of a word: its RGB, opaque, or nothing at all
// for Transparent.
std::uint32_t ColorOf(PixelWord word) {
  if (word == Transparent)
    return 0;
  // A word keeps red in its lowest byte, the picture has blue there: low bytes 0x0000FF become the
  // pixel 0xFFFF0000.
  const std::uint32_t r = word & 0xFFu;
  const std::uint32_t g = (word >> 8) & 0xFFu;
  const std::uint32_t b = (word >> 16) & 0xFFu;
  return AlphaMask | r << 16 | g << 8 | b;
}

// The RGB of a colour picture's pixel as the low bytes of a word.
PixelWord RgbOf(std::uint32_t color) {
  const std::uint32_t r = (color >> 16) & 0xFFu;
  const std::uint32_t g = (color >> 8) & 0xFFu;
  const std::uint32_t b = color & 0xFFu;
  return r | g << 8 | b << 16;
}

// The word colour and type give back: what an unchanged pixel of `word`
// imports as.
PixelWord Canonical(PixelWord word) { return MakePixelWord(ColorTypeOf(word), word); }

// Calls `each`(view, sheet x, sheet y, buffer word) for every pixel of every
// view's extent, view by view, row by row.
// Stops when `each` returns false.
template <typename Each>
void ForEachSheetPixel(const TVehicle &vehicle, int layer, const SheetLayout &layout, Each each) {
  for (int view = 0; view < ViewCount; ++view) {
    const ViewScan scan(vehicle, view, layer);
    const ConstViewPixels buffer = vehicle.ViewBuffer(view, layer);
    const SheetRect &r = layout.views[std::size_t(view)];
    // The sheet rectangle starts at the extent's first row, but the buffer counts rows from its
    // own top, so scan.Top() is added for the buffer alone.
    for (int y = 0; y < scan.Height(); ++y)
      for (int x = 0; x < scan.Width(); ++x)
        if (!each(view, r.x + x, r.y + y, buffer.At(x, scan.Top() + y)))
          return;
  }
}

// Packs a sheet position into one map key, x in the upper half: (2, 3) gives 0x200000003. The
// unsigned casts keep a negative y from spreading into x's half.
std::uint64_t Key(int x, int y) { return std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y); }

// Returns the first mismatch found: the description's version, then its sizes, then the colour
// picture, then the type picture. The version goes first because sizes of an unknown format mean
// little.
SheetIssue CheckSizes(const TVehicle &vehicle, int layer, const SheetLayout &layout,
                      const SheetInput &input) {
  SheetIssue issue;
  const auto pictureSize = [&](const SheetPicture &p, const QString &path) {
    if (p.width == layout.width && p.height == layout.height)
      return false;
    issue = MakeSheetIssue(SheetIssueKind::PictureSize, path);
    issue.width = p.width;
    issue.height = p.height;
    issue.sheetWidth = layout.width;
    issue.sheetHeight = layout.height;
    return true;
  };
  if (const auto &d = input.description) {
    if (d->formatVersion != SheetFormatVersion) {
      issue = MakeSheetIssue(SheetIssueKind::DescriptionVersion, input.descriptionPath);
      issue.version = d->formatVersion;
      return issue;
    }
    const SheetSizes expected = SheetSizesOf(vehicle, layer);
    if (d->sizes != expected) {
      issue = MakeSheetIssue(SheetIssueKind::DescriptionSizes, input.descriptionPath);
      issue.found = d->sizes;
      issue.expected = expected;
      return issue;
    }
  }
  // pictureSize returns true once it has filled in `issue`, and the short circuit then keeps the
  // type picture from overwriting it.
  if (!pictureSize(input.colors, input.colorsPath) && input.types)
    pictureSize(*input.types, input.typesPath);
  return issue;
}

} // namespace

ViewSheet ExportSheet(const TVehicle &vehicle, int layer) {
  ViewSheet sheet;
  sheet.description = DescribeSheet(vehicle, layer);
  const SheetLayout &layout = sheet.description.layout;
  const std::size_t count = std::size_t(layout.width) * std::size_t(layout.height);
  // The gaps and unused places belong to no view and keep these fill values: colour 0 and type
  // Transparent.
  sheet.colors = {layout.width, layout.height, std::vector<std::uint32_t>(count, 0)};
  sheet.types.assign(count, std::uint8_t(ColorTransparent));
  ForEachSheetPixel(vehicle, layer, layout, [&](int, int x, int y, PixelWord word) {
    const std::size_t k = std::size_t(x) + std::size_t(y) * std::size_t(layout.width);
    sheet.colors.pixels[k] = ColorOf(word);
    sheet.types[k] = std::uint8_t(ColorTypeOf(word));
    // The two pictures would bring this word back changed, so it is listed with its place for
    // ReadSheet to restore.
    if (Canonical(word) != word)
      sheet.description.words.push_back({x, y, word});
    return true;
  });
  return sheet;
}

SheetWords ReadSheet(const TVehicle &vehicle, int layer, const SheetInput &input, AlphaRule rule) {
  SheetWords result;
  // The layout comes from the vehicle, since a parsed description carries none.
  const SheetLayout layout = LayOutSheet(vehicle, layer);
  result.issue = CheckSizes(vehicle, layer, layout, input);
  if (!result.issue.Ok())
    return result;

  // Listed words by sheet position. emplace keeps the first when a position is listed twice.
  std::unordered_map<std::uint64_t, PixelWord> kept;
  if (input.description)
    for (const SheetWord &w : input.description->words)
      kept.emplace(Key(w.x, w.y), w.word);

  const auto refuse = [&](SheetIssueKind kind, const QString &path, int view, int x, int y,
                          std::uint32_t color) {
    result.issue = MakeSheetIssue(kind, path);
    result.issue.x = x;
    result.issue.y = y;
    const SheetRect &r = layout.views[std::size_t(view)];
    result.issue.view = view;
    result.issue.cellX = x - r.x;
    result.issue.cellY = y - r.y;
    result.issue.color = color;
    // Drops the words of the pixels already read, so an issue never comes with part of a sheet.
    for (auto &words : result.views)
      words.clear();
    return false;
  };
  ForEachSheetPixel(vehicle, layer, layout, [&](int view, int x, int y, PixelWord now) {
    const std::uint32_t color = input.colors.At(x, y);
    std::uint32_t alpha = color >> 24;
    if (alpha != 0 && alpha != Opaque) {
      if (rule == AlphaRule::Refuse)
        return refuse(SheetIssueKind::PartialAlpha, input.colorsPath, view, x, y, color);
      // Alpha 128 becomes 255 and 127 becomes 0, so below this point alpha is one or the other.
      alpha = alpha >= ThresholdAlpha ? Opaque : 0;
    }
    // Without a type picture each opaque pixel becomes Normal, unless a listed word is restored
    // below.
    int type = ColorNormal;
    if (input.types) {
      const std::uint32_t typeColor = input.types->At(x, y);
      // The type picture must be fully opaque under either alpha rule, even where the colour
      // picture is transparent.
      const auto painted =
          (typeColor >> 24) == Opaque ? TypeOfPaletteColor(typeColor & ~AlphaMask) : std::nullopt;
      if (!painted)
        return refuse(SheetIssueKind::TypeOutsidePalette, input.typesPath, view, x, y, typeColor);
      type = *painted;
      // A whole-word type carries no colour: where the type picture still
      // says what the layer has but the colour was painted over, the painter
      // drew on the colour picture alone and meant that colour.
      const bool wholeWord = type == ColorTransparent || type == ColorHalfTransparent;
      // For example, a Transparent pixel painted opaque red shows 0xFFFF0000 instead of 0 and
      // turns Normal. A fully transparent pixel with leftover RGB also differs from 0, but its
      // alpha still makes it Transparent below.
      const std::uint32_t shown = alpha << 24 | (color & ~AlphaMask);
      if (wholeWord && type == ColorTypeOf(now) && shown != ColorOf(now))
        type = ColorNormal;
    }
    PixelWord word = alpha == 0 ? Transparent : MakePixelWord(type, RgbOf(color));
    // A listed word returns only while the pixel still imports as that word's canonical form; once
    // colour or type is edited, the edit wins.
    if (const auto found = kept.find(Key(x, y));
        found != kept.end() && Canonical(found->second) == word)
      word = found->second;
    result.views[std::size_t(view)].push_back(word);
    return true;
  });
  return result;
}

void PlaceSheet(TVehicle &vehicle, int layer, const SheetWords &words) {
  if (!words.issue.Ok())
    return;
  for (int view = 0; view < ViewCount; ++view) {
    const ViewScan scan(vehicle, view, layer);
    const ViewPixels buffer = vehicle.ViewBuffer(view, layer);
    const std::vector<PixelWord> &source = words.views[std::size_t(view)];
    // A view whose word count differs from its extent is left as it is, which keeps the offsets
    // below within the scan.
    if (source.size() != scan.Count())
      continue;
    // ReadSheet pushed the words row by row from the extent's top left, so scan.Offset has to
    // number the pixels in that order.
    for (std::size_t k = 0; k < source.size(); ++k)
      buffer.pixels[scan.Offset(k, false)] = source[k];
  }
}

} // namespace kwy
