/*
 * Holds a vehicle's layers, each as a made block of words, a stored form still to be decoded, or
 * neither, which reads as all Transparent. Reads go through MadeBlock, which has NewBlock decode
 * or blank a block on first access and then keeps it. The changeable accessors also drop the
 * stored form, so a stored form that remains still matches the layer's pixels. Creating, copying,
 * storing and freeing a layer replace its data as a whole.
 */
#include "core/model/vehicle.h"

#include <algorithm>
#include <utility>

namespace kwy {

namespace {

// Running sums of the view areas: views 0 and 1 take 256 x 14 = 3584 words each, so view 2 starts
// at word 7168. The extra last entry is the total.
constexpr std::array<int, ViewCount + 1> NormalViewOffsets = [] {
  std::array<int, ViewCount + 1> offsets{};
  for (int v = 0; v < ViewCount; ++v)
    offsets[v + 1] = offsets[v] + MaxViewWidth[v] * MaxViewHeight[v];
  return offsets;
}();
// Blocks are allocated by NormalLayerWords, so a changed buffer size that no longer adds up to it
// must stop the build.
static_assert(NormalViewOffsets[ViewCount] == NormalLayerWords);

} // namespace

// Every earlier view grows by s in both directions, hence s squared: view 2 at zoom 4 starts at
// 7168 * 16 = 114688.
int ViewOffset(int view, int layer) {
  const int s = LayerScale(layer);
  return NormalViewOffsets[view] * s * s;
}

TVehicle::TVehicle() { CreateLayer(LayerNormal); }

// ZoomPresent is left out of the list because CreateLayer returns early for a zoom layer already
// present; the loop sets it as each layer is copied. Number keeps its default of 0.
TVehicle::TVehicle(const TVehicle &source)
    : Length(source.Length), SideHeight(source.SideHeight), Width(source.Width),
      FrontHeight(source.FrontHeight), Flags(source.Flags), SteamCount(source.SteamCount),
      Steam(source.Steam), Info(source.Info), ZoomFilePos(source.ZoomFilePos) {
  CreateLayer(LayerNormal, LayerFill::Plain, &source);
  for (int layer = 0; layer < ZoomLayerCount; ++layer)
    if (source.ZoomPresent[layer])
      CreateLayer(layer, LayerFill::Plain, &source);
}

TVehicle::~TVehicle() = default;

// Only the length needs scaling, as the other sizes are held per layer in that layer's own pixels.
// Length 32 at zoom 4 gives sides 128 wide and roofs 64 high.
ViewSize ShapeExtent(const LayerShape &shape, int view, int layer) {
  const int l = shape.length * LayerScale(layer);
  if (ViewIsSide(view))
    return {l, shape.sideHeight};
  if (ViewIsRoof(view))
    return {shape.width, l / 2};
  return {shape.width, shape.frontHeight};
}

void TVehicle::CreateLayer(int layer, LayerFill fill, const TVehicle *source) {
  if (layer < 0 || layer >= LayerCount)
    return;
  const bool zoom = layer != LayerNormal;
  if (zoom && ZoomPresent[layer])
    return;

  // The coarser layer c and factor b for scaling up and for derived sizes.
  const int c = CoarserLayer(layer);
  // For zoom 4, b is 2 when zoom 2 is present and 4 when it is not; for the normal layer c is the
  // layer itself and b is 1.
  const int b = LayerScale(layer) / LayerScale(c);

  if (fill == LayerFill::ScaledUp && zoom) {
    // Filled apart from layers_, so running out of memory here leaves the layer absent.
    auto block = NewBlock(layer);
    PixelWord *pixels = block.get();
    for (int v = 0; v < ViewCount; ++v) {
      // The const overload leaves the coarser layer its stored form, which the changeable one
      // would drop.
      const ConstViewPixels from = std::as_const(*this).ViewBuffer(v, c);
      const int w = MaxViewWidth[v] * LayerScale(layer);
      const int h = MaxViewHeight[v] * LayerScale(layer);
      PixelWord *to = pixels + ViewOffset(v, layer);
      for (int y = 0; y < h; ++y) {
        // Whole division repeats each coarse word b times across and down: with b = 2, columns 4
        // and 5 both read column 2.
        const PixelWord *row = from.pixels + (y / b) * from.width;
        for (int x = 0; x < w; ++x)
          *to++ = row[x / b];
      }
    }
    layers_[layer] = {std::move(block), std::nullopt};
  } else if (source && source->LayerPresent(layer)) {
    CopyLayer(layer, *source);
  } else {
    layers_[layer] = {};
  }

  if (source && source->LayerPresent(layer)) {
    // Length is shared by all layers, so a zoom layer must not overwrite it.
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
    // A normal side height of 14 becomes 56 at zoom 4, whether directly (4 * 14) or by way of zoom
    // 2 (2 * 28).
    SideHeight[layer] = std::uint16_t(b * SideHeight[c]);
    Width[layer] = std::uint16_t(b * Width[c]);
    FrontHeight[layer] = std::uint16_t(b * FrontHeight[c]);
    ZoomPresent[layer] = true;
    ZoomModified[layer] = fill == LayerFill::ScaledUp;
    ZoomText[layer].clear();
  }
}

// A copy takes the stored form where the source still has one, which shares
// its bytes, and the made buffers only where there is none.
void TVehicle::CopyLayer(int layer, const TVehicle &source) {
  const LayerData &from = source.layers_[layer];
  if (from.stored) {
    layers_[layer] = {nullptr, from.stored};
    return;
  }
  // Stays null for a blank source layer, so the copy is blank too and costs no memory.
  std::unique_ptr<PixelWord[]> block;
  if (from.block) {
    block = std::make_unique_for_overwrite<PixelWord[]>(std::size_t(LayerWords(layer)));
    std::copy_n(from.block.get(), LayerWords(layer), block.get());
  }
  layers_[layer] = {std::move(block), std::nullopt};
}

void TVehicle::FreeLayer(int layer) {
  if (layer < 0 || layer >= ZoomLayerCount || !ZoomPresent[layer])
    return;
  layers_[layer] = {};
  ZoomText[layer].clear();
  ZoomPresent[layer] = false;
}

std::unique_ptr<PixelWord[]> TVehicle::NewBlock(int layer) const {
  // The new words are uninitialized, so the decoder or the fill has to write every one of them.
  auto block = std::make_unique_for_overwrite<PixelWord[]>(std::size_t(LayerWords(layer)));
  const LayerData &data = layers_[layer];
  if (data.stored && data.stored->decode)
    data.stored->decode(*data.stored, layer, block.get());
  else
    std::fill_n(block.get(), LayerWords(layer), Transparent);
  return block;
}

PixelWord *TVehicle::MadeBlock(int layer) const {
  if (!LayerPresent(layer))
    return nullptr;
  LayerData &data = layers_[layer];
  // Assigned only once NewBlock has returned, so a throw leaves the layer as it was.
  if (!data.block)
    data.block = NewBlock(layer);
  return data.block.get();
}

PixelWord *TVehicle::LayerPixels(int layer) {
  // The block must exist before the stored form goes, since it is decoded from that form.
  PixelWord *block = MadeBlock(layer);
  if (block)
    layers_[layer].stored.reset();
  return block;
}

const PixelWord *TVehicle::LayerPixels(int layer) const { return MadeBlock(layer); }

ViewPixels TVehicle::ViewBuffer(int view, int layer) {
  const ViewSize size = BufferSize(view, layer);
  PixelWord *block = LayerPixels(layer);
  return {block ? block + ViewOffset(view, layer) : nullptr, size.width, size.height};
}

ConstViewPixels TVehicle::ViewBuffer(int view, int layer) const {
  const ViewSize size = BufferSize(view, layer);
  const PixelWord *block = LayerPixels(layer);
  return {block ? block + ViewOffset(view, layer) : nullptr, size.width, size.height};
}

// Tests all sixteen views, present or not. At normal scale a length of 257 passes for roofs, as
// 257 / 2 is 128, but fails for sides.
bool TVehicle::ExtentsFit(int layer) const {
  const LayerShape shape = Shape(layer);
  for (int v = 0; v < ViewCount; ++v) {
    const ViewSize e = ShapeExtent(shape, v, layer);
    const ViewSize b = BufferSize(v, layer);
    if (e.width > b.width || e.height > b.height)
      return false;
  }
  return true;
}

LayerShape TVehicle::Shape(int layer) const {
  return {Length, SideHeight[layer], Width[layer], FrontHeight[layer], PresentViews(Flags[layer])};
}

const StoredLayer *TVehicle::Stored(int layer) const {
  return LayerPresent(layer) && layers_[layer].stored ? &*layers_[layer].stored : nullptr;
}

void TVehicle::KeepStored(int layer, StoredLayer stored) {
  // Dropping the old block makes the next access decode the new form; an absent layer ignores the
  // call.
  if (LayerPresent(layer))
    layers_[layer] = {nullptr, std::move(stored)};
}

void TVehicle::MakeLayers() const {
  for (int layer = 0; layer < LayerCount; ++layer)
    MadeBlock(layer);
}

std::unique_ptr<PixelWord[]> TVehicle::UnkeptPixels(int layer) const {
  if (!LayerPresent(layer) || layers_[layer].block)
    return nullptr;
  return NewBlock(layer);
}

} // namespace kwy
