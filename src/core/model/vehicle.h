#pragma once

#include "core/model/pixel_word.h"
#include "core/model/stored_layer.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace kwy {

// Graphic layers, numbered as everywhere in the program.
inline constexpr int LayerZoom4 = 0;
inline constexpr int LayerZoom2 = 1;
inline constexpr int LayerNormal = 2;
inline constexpr int LayerCount = 3;
inline constexpr int ZoomLayerCount = 2;
inline constexpr int ViewCount = 16;

// Pixels per normal pixel: 4 for zoom 4, 2 for zoom 2, 1 for anything else.
constexpr int LayerScale(int layer) {
  return layer == LayerZoom4 ? 4 : layer == LayerZoom2 ? 2 : 1;
}

// Buffer sizes of the sixteen views at normal scale; a layer of scale s has
// buffers s times as wide and as high.
inline constexpr std::array<int, ViewCount> MaxViewWidth = {256, 256, 16, 16, 16,  16,  16,  16,
                                                            256, 256, 16, 16, 256, 256, 256, 256};
inline constexpr std::array<int, ViewCount> MaxViewHeight = {14, 14, 128, 14,  128, 14, 14, 14,
                                                             14, 14, 128, 128, 14,  14, 14, 14};

// Words of all sixteen buffers of one layer at normal scale.
inline constexpr int NormalLayerWords = 37760;
constexpr int LayerWords(int layer) {
  return NormalLayerWords * LayerScale(layer) * LayerScale(layer);
}
// Bytes of memory the buffers of one layer take.
constexpr std::uint64_t LayerMemoryBytes(int layer) {
  return std::uint64_t(LayerWords(layer)) * sizeof(PixelWord);
}

// Flags word bits of a layer.
inline constexpr std::uint32_t FlagSingleEnded = 0x1;
inline constexpr std::uint32_t FlagRev = 0x40;
inline constexpr std::uint32_t FlagLwx = 0x80;
inline constexpr std::uint32_t FlagExtraFrontRear = 0x100;
inline constexpr std::uint32_t FlagRunCoded = 0x200;
inline constexpr std::uint32_t FlagExtraSide = 0x400;
inline constexpr std::uint32_t FlagDoorsRight = 0x800;
inline constexpr std::uint32_t FlagDoorsLeft = 0x1000;
inline constexpr std::uint32_t FlagMotorized = 0x8000;

// Limits of the editing commands and of stored strings.
inline constexpr int MaxFleets = 10;
inline constexpr int MaxVehiclesPerFleet = 16;
inline constexpr int MaxInfoLength = 80;
inline constexpr int MaxFleetNameLength = 32;
inline constexpr int InfoCount = 5;
inline constexpr int MaxSteamPoints = 3;

// Largest sizes a view extent can take and still fit its buffer (normal scale).
inline constexpr int MaxLength = 256;
inline constexpr int MaxHeight = 14;
inline constexpr int MaxWidth = 16;

struct ViewSize {
  int width = 0;
  int height = 0;
};

// The size of view `view`'s buffer in `layer`.
constexpr ViewSize BufferSize(int view, int layer) {
  return {MaxViewWidth[view] * LayerScale(layer), MaxViewHeight[view] * LayerScale(layer)};
}

// A view's buffer: `pixels` holds width x height words, row by row.
template <typename Word> struct BasicViewPixels {
  Word *pixels = nullptr;
  int width = 0;
  int height = 0;

  Word &At(int x, int y) const { return pixels[x + y * width]; }
  // A read-only view of the same buffer.
  operator BasicViewPixels<const Word>() const { return {pixels, width, height}; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};
using ViewPixels = BasicViewPixels<PixelWord>;
using ConstViewPixels = BasicViewPixels<const PixelWord>;

constexpr bool ViewIsBottomAligned(int view) {
  return view == 0 || view == 1 || view == 8 || view == 9 || (view >= 12 && view <= 15);
}
constexpr bool ViewIsColumnStored(int view) {
  return view == 2 || view == 4 || view == 10 || view == 11;
}
constexpr bool ViewIsSide(int view) { return ViewIsBottomAligned(view); }
constexpr bool ViewIsRoof(int view) { return ViewIsColumnStored(view); }

// Whether view `view` exists in a layer with flags word `flags`.
constexpr bool ViewPresent(int view, std::uint32_t flags) {
  switch (view) {
  case 6:
  case 7: return flags & FlagExtraFrontRear;
  case 8:
  case 9:
  case 10:
  case 11: return flags & FlagExtraSide;
  case 12: return flags & FlagDoorsRight;
  case 13: return (flags & FlagDoorsRight) && (flags & FlagExtraSide);
  case 14: return flags & FlagDoorsLeft;
  case 15: return (flags & FlagDoorsLeft) && (flags & FlagExtraSide);
  default: return view >= 0 && view <= 5;
  }
}

// Word offset of view `view` inside its layer's block of buffers.
int ViewOffset(int view, int layer);

// The views present under a flags word, bit v for view v.
constexpr std::uint16_t PresentViews(std::uint32_t flags) {
  std::uint16_t views = 0;
  for (int v = 0; v < ViewCount; ++v)
    if (ViewPresent(v, flags))
      views |= std::uint16_t(1u << v);
  return views;
}

// The extent of a view in a layer of shape `shape`: sides Length x scale by
// the side height, roofs the width by half that length, ends the width by the
// front height.
ViewSize ShapeExtent(const LayerShape &shape, int view, int layer);

// The pixels a new layer starts with: transparent (or, given a source, the
// source's), or the next coarser layer's scaled up.
enum class LayerFill { Plain, ScaledUp };

class TVehicle {
public:
  std::uint16_t Number = 0;
  std::uint16_t Length = 32;
  std::array<std::uint16_t, LayerCount> SideHeight{};
  std::array<std::uint16_t, LayerCount> Width{};
  std::array<std::uint16_t, LayerCount> FrontHeight{};
  std::array<std::uint32_t, LayerCount> Flags{FlagRunCoded, FlagRunCoded,
                                              FlagRunCoded | FlagSingleEnded | FlagMotorized};
  std::uint8_t SteamCount = 0;
  // Three steam points, each (x, y, length).
  std::array<std::int16_t, 3 * MaxSteamPoints> Steam{};
  // Info[0] is the vehicle's name; each at most MaxInfoLength characters.
  std::array<QString, InfoCount> Info;
  // Per zoom layer: (fleet index, vehicle index) of its zoom file.
  std::array<std::array<std::int8_t, 2>, ZoomLayerCount> ZoomFilePos{{{-1, -1}, {-1, -1}}};
  std::array<bool, ZoomLayerCount> ZoomPresent{};
  std::array<bool, ZoomLayerCount> ZoomModified{};
  std::array<QString, ZoomLayerCount> ZoomText;

  // A new vehicle: the normal layer empty at 32 x 14 x 8 x 9, no zoom layers.
  TVehicle();
  // A deep copy of every field but Number.
  TVehicle(const TVehicle &source);
  TVehicle &operator=(const TVehicle &) = delete;
  ~TVehicle();

  bool LayerPresent(int layer) const {
    return layer == LayerNormal || (layer >= 0 && layer < ZoomLayerCount && ZoomPresent[layer]);
  }

  // Makes a layer: empty, copied from `source`, or scaled up from the next
  // coarser present layer. A present zoom layer is left unchanged.
  void CreateLayer(int layer, LayerFill fill = LayerFill::Plain, const TVehicle *source = nullptr);
  // The next coarser present layer, which a new zoom layer is scaled up from
  // and takes its sizes from: zoom 2 for zoom 4 where it is present, else the
  // normal scale.
  int CoarserLayer(int layer) const {
    return layer == LayerZoom4 && ZoomPresent[LayerZoom2] ? LayerZoom2 : LayerNormal;
  }
  // Releases a zoom layer's buffers and text; the normal layer only on destruction.
  void FreeLayer(int layer);

  // The buffer of a view of a present layer (pixels null for an absent one).
  // The first access to a layer makes its buffers, decoding its stored form,
  // and throws std::bad_alloc, changing nothing, when memory runs out. A
  // changeable buffer lets the stored form go, since the pixels may change.
  ViewPixels ViewBuffer(int view, int layer);
  ConstViewPixels ViewBuffer(int view, int layer) const;
  // The whole block of a layer's sixteen buffers, LayerWords(layer) words;
  // made on first access as ViewBuffer makes it.
  PixelWord *LayerPixels(int layer);
  const PixelWord *LayerPixels(int layer) const;

  ViewSize ViewExtent(int view, int layer) const { return ShapeExtent(Shape(layer), view, layer); }
  // True when every extent of the layer lies inside its buffer. Readers check
  // it before placing pixels, since stored sizes come from outside.
  bool ExtentsFit(int layer) const;
  // The sizes and views of a layer as they stand.
  LayerShape Shape(int layer) const;

  // A present layer's pixels are in one of three states: made (its buffers
  // exist), stored (kept as read, made on first access) or blank (every
  // word Transparent, nothing made yet).
  bool LayerMade(int layer) const { return LayerPresent(layer) && layers_[layer].block; }
  bool LayerBlank(int layer) const {
    return LayerPresent(layer) && !layers_[layer].block && !layers_[layer].stored;
  }
  // The stored form of a present layer while its pixels are still those it
  // holds, made or not; null otherwise.
  const StoredLayer *Stored(int layer) const;
  // A present layer takes `stored` as its pixels; its buffers go.
  void KeepStored(int layer, StoredLayer stored);
  // Makes every present layer that is not made yet, for a window that shows
  // them; std::bad_alloc as for ViewBuffer, the layers made so far kept.
  void MakeLayers() const;
  // The pixels of a layer not made yet, for reading them once without keeping
  // them: a new block, decoded or blank. Null for a layer made or absent.
  std::unique_ptr<PixelWord[]> UnkeptPixels(int layer) const;

private:
  struct LayerData {
    // The sixteen buffers one after another, so a layer is a single
    // allocation and a single fill; null until made.
    std::unique_ptr<PixelWord[]> block;
    std::optional<StoredLayer> stored;
  };
  PixelWord *MadeBlock(int layer) const;
  std::unique_ptr<PixelWord[]> NewBlock(int layer) const;
  void CopyLayer(int layer, const TVehicle &source);

  // Made on first access, also through the const accessors: the pixels do
  // not change by being made. Not for use from several threads at once.
  mutable std::array<LayerData, LayerCount> layers_;
};

} // namespace kwy
