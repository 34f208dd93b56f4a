#include "core/model/vehicle.h"

#include <algorithm>

namespace kwy {

namespace {

constexpr std::array<int, ViewCount + 1> NormalViewOffsets = [] {
  std::array<int, ViewCount + 1> offsets{};
  for (int v = 0; v < ViewCount; ++v)
    offsets[v + 1] = offsets[v] + MaxViewWidth[v] * MaxViewHeight[v];
  return offsets;
}();
static_assert(NormalViewOffsets[ViewCount] == NormalLayerWords);

std::unique_ptr<PixelWord[]> AllocateLayer(int layer) {
  return std::unique_ptr<PixelWord[]>(new PixelWord[LayerWords(layer)]);
}

} // namespace

int ViewOffset(int view, int layer) {
  const int s = LayerScale(layer);
  return NormalViewOffsets[view] * s * s;
}

TVehicle::TVehicle() { CreateLayer(LayerNormal); }

TVehicle::TVehicle(const TVehicle &source)
    : Length(source.Length), SideHeight(source.SideHeight), Width(source.Width),
      FrontHeight(source.FrontHeight), Flags(source.Flags), SteamCount(source.SteamCount),
      Steam(source.Steam), Info(source.Info), ZoomFilePos(source.ZoomFilePos) {
  CreateLayer(LayerNormal, LayerFill::Plain, &source);
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    if (source.ZoomPresent[layer])
      CreateLayer(layer, LayerFill::Plain, &source);
}

TVehicle::~TVehicle() {
  FreeLayer(LayerZoom2);
  FreeLayer(LayerZoom4);
}

void TVehicle::CreateLayer(int layer, LayerFill fill, const TVehicle *source) {
  if (layer < 0 || layer >= LayerCount)
    return;
  const bool zoom = layer != LayerNormal;
  if (zoom && ZoomPresent[layer])
    return;

  // The coarser layer c and factor b for scaling up and for derived sizes.
  int c = LayerNormal;
  int b = 2;
  if (layer == LayerZoom4) {
    if (ZoomPresent[LayerZoom2])
      c = LayerZoom2;
    else
      b = 4;
  }

  auto block = AllocateLayer(layer);
  PixelWord *pixels = block.get();
  if (fill == LayerFill::ScaledUp && zoom) {
    for (int v = 0; v < ViewCount; ++v) {
      const ConstViewPixels from = ViewBuffer(v, c);
      const int w = MaxViewWidth[v] * LayerScale(layer);
      const int h = MaxViewHeight[v] * LayerScale(layer);
      PixelWord *to = pixels + ViewOffset(v, layer);
      for (int y = 0; y < h; ++y) {
        const PixelWord *row = from.pixels + (y / b) * from.width;
        for (int x = 0; x < w; ++x)
          *to++ = row[x / b];
      }
    }
  } else if (source && source->LayerPresent(layer)) {
    std::copy_n(source->LayerPixels(layer), LayerWords(layer), pixels);
  } else {
    std::fill_n(pixels, LayerWords(layer), Transparent);
  }
  Views[layer] = std::move(block);

  if (source && source->LayerPresent(layer)) {
    if (!zoom)
      Length = source->Length;
    SideHeight[layer] = source->SideHeight[layer];
    Width[layer] = source->Width[layer];
    FrontHeight[layer] = source->FrontHeight[layer];
    if (zoom) {
      ZoomPresent[layer] = true;
      ZoomModified[layer] = source->ZoomModified[layer];
      ZoomText[layer] = source->ZoomText[layer];
    }
  } else if (!zoom) {
    Length = 32;
    SideHeight[layer] = 14;
    Width[layer] = 8;
    FrontHeight[layer] = 9;
  } else {
    SideHeight[layer] = std::uint16_t(b * SideHeight[c]);
    Width[layer] = std::uint16_t(b * Width[c]);
    FrontHeight[layer] = std::uint16_t(b * FrontHeight[c]);
    ZoomPresent[layer] = true;
    ZoomModified[layer] = fill == LayerFill::ScaledUp;
    ZoomText[layer].clear();
  }
}

void TVehicle::FreeLayer(int layer) {
  if (layer < 0 || layer >= ZoomLayerCount || !ZoomPresent[layer])
    return;
  Views[layer].reset();
  ZoomText[layer].clear();
  ZoomPresent[layer] = false;
}

ViewPixels TVehicle::ViewBuffer(int view, int layer) {
  const int s = LayerScale(layer);
  PixelWord *block = LayerPresent(layer) ? Views[layer].get() : nullptr;
  return {block ? block + ViewOffset(view, layer) : nullptr, MaxViewWidth[view] * s,
          MaxViewHeight[view] * s};
}

ConstViewPixels TVehicle::ViewBuffer(int view, int layer) const {
  const ViewPixels b = const_cast<TVehicle *>(this)->ViewBuffer(view, layer);
  return {b.pixels, b.width, b.height};
}

ViewSize TVehicle::ViewExtent(int view, int layer) const {
  const int l = Length * LayerScale(layer);
  if (ViewIsSide(view))
    return {l, SideHeight[layer]};
  if (ViewIsRoof(view))
    return {Width[layer], l / 2};
  return {Width[layer], FrontHeight[layer]};
}

bool TVehicle::ExtentsFit(int layer) const {
  for (int v = 0; v < ViewCount; ++v) {
    const ViewSize e = ViewExtent(v, layer);
    const ConstViewPixels b = ViewBuffer(v, layer);
    if (e.width > b.width || e.height > b.height)
      return false;
  }
  return true;
}

} // namespace kwy
