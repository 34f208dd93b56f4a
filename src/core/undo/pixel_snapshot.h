#pragma once

#include "core/model/vehicle.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace kwy {

// The pixels of every present layer of a vehicle, as an undo step keeps them.
// Each view buffer is stored run-length encoded, and a view that did not
// change since the previous snapshot shares that snapshot's copy, so a history
// of small edits costs little more than one encoded vehicle.
class PixelSnapshot {
public:
  // Takes the vehicle's pixels; views equal to those of `previous` are shared.
  static PixelSnapshot Take(const TVehicle &vehicle, const PixelSnapshot *previous);

  // Puts the pixels back into every layer present in both the vehicle and the
  // snapshot, and marks a zoom layer whose pixels this changed as modified, so
  // that its zoom file is written again; sizes, flags and everything else of
  // the vehicle stay. True when any pixel changed.
  bool RestoreInto(TVehicle &vehicle) const;

  // Whether both hold the same layers and every view of this one is shared
  // with `other`: taken with `other` as the previous snapshot, the pixels
  // were all the same.
  bool SharesEveryView(const PixelSnapshot &other) const { return views_ == other.views_; }

  bool HasLayer(int layer) const { return views_[layer][0] != nullptr; }

  struct EncodedView;
  using ViewPtr = std::shared_ptr<const EncodedView>;
  const ViewPtr &View(int layer, int v) const { return views_[layer][v]; }

private:
  std::array<std::array<ViewPtr, ViewCount>, LayerCount> views_;
};

// One view buffer as runs of equal words.
struct PixelSnapshot::EncodedView {
  struct Run {
    std::uint32_t count;
    PixelWord word;
  };
  std::vector<Run> runs;

  static EncodedView Encode(const PixelWord *pixels, std::size_t count);
  // Writes the runs over `pixels`; true when that changed any word.
  bool DecodeInto(PixelWord *pixels) const;
  // True when decoding would give exactly `pixels` (`count` words).
  bool Equals(const PixelWord *pixels, std::size_t count) const;
  std::size_t Bytes() const { return sizeof(*this) + runs.capacity() * sizeof(Run); }
};

} // namespace kwy
