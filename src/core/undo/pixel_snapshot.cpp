#include "core/undo/pixel_snapshot.h"

#include <algorithm>

namespace kwy {

PixelSnapshot::EncodedView PixelSnapshot::EncodedView::Encode(const PixelWord *pixels,
                                                              std::size_t count) {
  EncodedView view;
  std::size_t i = 0;
  while (i < count) {
    const PixelWord word = pixels[i];
    std::size_t j = i + 1;
    while (j < count && pixels[j] == word)
      ++j;
    view.runs.push_back({std::uint32_t(j - i), word});
    i = j;
  }
  view.runs.shrink_to_fit();
  return view;
}

void PixelSnapshot::EncodedView::DecodeInto(PixelWord *pixels) const {
  for (const Run &run : runs)
    pixels = std::fill_n(pixels, run.count, run.word);
}

bool PixelSnapshot::EncodedView::Equals(const PixelWord *pixels, std::size_t count) const {
  std::size_t i = 0;
  for (const Run &run : runs) {
    if (i + run.count > count)
      return false;
    const PixelWord *end = pixels + i + run.count;
    if (std::find_if(pixels + i, end, [&](PixelWord w) { return w != run.word; }) != end)
      return false;
    i += run.count;
  }
  return i == count;
}

PixelSnapshot PixelSnapshot::Take(const TVehicle &vehicle, const PixelSnapshot *previous) {
  PixelSnapshot snapshot;
  for (int layer = 0; layer < LayerCount; ++layer) {
    if (!vehicle.LayerPresent(layer))
      continue;
    for (int v = 0; v < ViewCount; ++v) {
      const ConstViewPixels buffer = vehicle.ViewBuffer(v, layer);
      const std::size_t count = std::size_t(buffer.width) * std::size_t(buffer.height);
      if (previous) {
        const ViewPtr &old = previous->views_[layer][v];
        if (old && old->Equals(buffer.pixels, count)) {
          snapshot.views_[layer][v] = old;
          continue;
        }
      }
      snapshot.views_[layer][v] =
          std::make_shared<const EncodedView>(EncodedView::Encode(buffer.pixels, count));
    }
  }
  return snapshot;
}

void PixelSnapshot::RestoreInto(TVehicle &vehicle) const {
  for (int layer = 0; layer < LayerCount; ++layer) {
    if (!vehicle.LayerPresent(layer) || !hasLayer(layer))
      continue;
    for (int v = 0; v < ViewCount; ++v)
      views_[layer][v]->DecodeInto(vehicle.ViewBuffer(v, layer).pixels);
  }
}

} // namespace kwy
