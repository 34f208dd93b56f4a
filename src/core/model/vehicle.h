#pragma once

#include "core/model/pixel_word.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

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

// A view's buffer: `pixels` holds width x height words, row by row.
template <typename Word> struct BasicViewPixels {
  Word *pixels = nullptr;
  int width = 0;
  int height = 0;

  Word &at(int x, int y) const { return pixels[x + y * width]; }
  // A read-only view of the same buffer.
  operator BasicViewPixels<const Word>() const { return {pixels, width, height}; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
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
  // Releases a zoom layer's buffers and text; the normal layer only on destruction.
  void FreeLayer(int layer);

  // The buffer of a view of a present layer (pixels null for an absent one).
  ViewPixels ViewBuffer(int view, int layer);
  ConstViewPixels ViewBuffer(int view, int layer) const;
  // The whole block of a layer's sixteen buffers, LayerWords(layer) words.
  PixelWord *LayerPixels(int layer) { return Views[layer].get(); }
  const PixelWord *LayerPixels(int layer) const { return Views[layer].get(); }

  ViewSize ViewExtent(int view, int layer) const;
  // True when every extent of the layer lies inside its buffer. Readers check
  // it before placing pixels, since stored sizes come from outside.
  bool ExtentsFit(int layer) const;

private:
  // One block per layer holding its sixteen buffers one after another, so a
  // layer is a single allocation and a single fill.
  std::array<std::unique_ptr<PixelWord[]>, LayerCount> Views;
};

} // namespace kwy
