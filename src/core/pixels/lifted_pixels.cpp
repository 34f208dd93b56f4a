#include "core/pixels/lifted_pixels.h"

#include "core/pixels/fill_rect.h"

#include <algorithm>

namespace kwy {

LiftedPixels::LiftedPixels(ConstViewPixels buffer, const PixelRect &rect, const PixelRect &bounds)
    : backdrop_(buffer.pixels,
                buffer.pixels + std::size_t(buffer.width) * std::size_t(buffer.height)),
      pixels_(CopyImage(buffer, rect)), origin_(rect), bounds_(bounds) {}

QPoint LiftedPixels::Clamped(QPoint offset) const {
  // A rectangle wider or higher than the bounds stays where it is.
  const auto clamp = [](int value, int low, int high) {
    return low > high ? 0 : std::clamp(value, low, high);
  };
  return {clamp(offset.x(), bounds_.xMin - origin_.xMin, bounds_.xMax - origin_.xMax),
          clamp(offset.y(), bounds_.yMin - origin_.yMin, bounds_.yMax - origin_.yMax)};
}

QPoint LiftedPixels::PutDown(ViewPixels buffer, QPoint offset) const {
  const QPoint used = Clamped(offset);
  std::copy(backdrop_.begin(), backdrop_.end(), buffer.pixels);
  FillRect(buffer, origin_, Transparent);
  PasteImage(buffer, origin_.xMin + used.x(), origin_.yMin + used.y(), pixels_);
  return used;
}

} // namespace kwy
