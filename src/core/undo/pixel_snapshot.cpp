/*
 * Stores view buffers as runs of equal words and writes them back. Take encodes each view of the
 * present layers, or shares the previous snapshot's copy if its runs still match; RestoreInto
 * decodes the views and reports whether a word changed.
 */
#include "core/undo/pixel_snapshot.h"

#include <algorithm>

namespace kwy {

namespace {

// Whether all `count` words are `word`: compared in blocks without a branch
// inside, which the compiler turns into vector instructions.
bool AllEqual(const PixelWord *pixels, std::size_t count, PixelWord word) {
  // The early exit is tested once per block: 130 words make two blocks and a tail of 2.
  constexpr std::size_t Block = 64;
  std::size_t i = 0;
  for (; i + Block <= count; i += Block) {
    PixelWord differing = 0;
    for (std::size_t k = 0; k < Block; ++k)
      differing |= pixels[i + k] ^ word;
    if (differing)
      return false;
  }
  PixelWord differing = 0;
  for (; i < count; ++i)
    differing |= pixels[i] ^ word;
  return differing == 0;
}

} // namespace

PixelSnapshot::EncodedView PixelSnapshot::EncodedView::Encode(const PixelWord *pixels,
                                                              std::size_t count) {
  EncodedView view;
  std::size_t i = 0;
  while (i < count) {
    const PixelWord word = pixels[i];
    // Starting one past i gives each run at least one word, so the loop advances: A A B becomes
    // {2, A}, {1, B}.
    std::size_t j = i + 1;
    while (j < count && pixels[j] == word)
      ++j;
    view.runs.push_back({std::uint32_t(j - i), word});
    i = j;
  }
  view.runs.shrink_to_fit();
  return view;
}

// No length is passed, so the buffer must hold as many words as the runs add up to.
bool PixelSnapshot::EncodedView::DecodeInto(PixelWord *pixels) const {
  bool changed = false;
  for (const Run &run : runs) {
    if (!AllEqual(pixels, run.count, run.word)) {
      std::fill_n(pixels, run.count, run.word);
      changed = true;
    }
    pixels += run.count;
  }
  return changed;
}

bool PixelSnapshot::EncodedView::Equals(const PixelWord *pixels, std::size_t count) const {
  std::size_t i = 0;
  for (const Run &run : runs) {
    // Tested before comparing, so no word past `count` is read; the final test rejects runs that
    // end short of it.
    if (i + run.count > count)
      return false;
    if (!AllEqual(pixels + i, run.count, run.word))
      return false;
    i += run.count;
  }
  return i == count;
}

PixelSnapshot PixelSnapshot::Take(const TVehicle &vehicle, const PixelSnapshot *previous) {
  PixelSnapshot snapshot;
  for (int layer = 0; layer < LayerCount; ++layer) {
    // An absent layer keeps null views, which is what HasLayer tests.
    if (!vehicle.LayerPresent(layer))
      continue;
    for (int v = 0; v < ViewCount; ++v) {
      const ConstViewPixels buffer = vehicle.ViewBuffer(v, layer);
      const std::size_t count = std::size_t(buffer.width) * std::size_t(buffer.height);
      if (previous) {
        const ViewPtr &old = previous->views_[layer][v];
        if (old && old->Equals(buffer.pixels, count)) {
          // SharesEveryView compares pointers, so equal pixels must keep the same object here.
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

bool PixelSnapshot::RestoreInto(TVehicle &vehicle) const {
  bool changed = false;
  for (int layer = 0; layer < LayerCount; ++layer) {
    // Take fills a layer's views all together, so testing the first one covers every dereference
    // below.
    if (!vehicle.LayerPresent(layer) || !HasLayer(layer))
      continue;
    for (int v = 0; v < ViewCount; ++v) {
      if (!views_[layer][v]->DecodeInto(vehicle.ViewBuffer(v, layer).pixels))
        continue;
      changed = true;
      // The layer's zoom file may hold the pixels stepped away from, written
      // by a save since: the next save must write it again.
      if (layer != LayerNormal)
        vehicle.ZoomModified[layer] = true;
    }
  }
  return changed;
}

} // namespace kwy
