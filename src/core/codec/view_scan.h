#pragma once

#include "core/model/vehicle.h"

#include <algorithm>
#include <cstddef>

namespace kwy {

// Maps the k-th pixel of a view's stored sequence to its place in the buffer:
// the extent's rows are the buffer's bottom rows for side views and its top
// rows otherwise; a sequence runs row by row, or column by column for the
// roofs in the run encoding. The extent is clipped to the buffer, so a caller
// can never address outside it.
class ViewScan {
public:
  ViewScan(const TVehicle &vehicle, int view, int layer)
      : ViewScan(vehicle.ViewExtent(view, layer), view, layer) {}
  // The view in a layer of shape `shape`, as its stored graphics cover it.
  ViewScan(const LayerShape &shape, int view, int layer)
      : ViewScan(ShapeExtent(shape, view, layer), view, layer) {}

  std::size_t Count() const { return std::size_t(width_) * std::size_t(height_); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Top() const { return top_; }

  std::size_t Offset(std::size_t k, bool byColumns) const {
    const int x = byColumns ? int(k / std::size_t(height_)) : int(k % std::size_t(width_));
    const int y = byColumns ? int(k % std::size_t(height_)) : int(k / std::size_t(width_));
    return std::size_t(x) + std::size_t(top_ + y) * std::size_t(stride_);
  }

private:
  ViewScan(ViewSize extent, int view, int layer) {
    const ViewSize buffer = BufferSize(view, layer);
    width_ = std::clamp(extent.width, 0, buffer.width);
    height_ = std::clamp(extent.height, 0, buffer.height);
    stride_ = buffer.width;
    top_ = ViewIsBottomAligned(view) ? buffer.height - height_ : 0;
  }

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  int top_ = 0;
};

} // namespace kwy
