/*
 * Keeps a full copy of a view buffer beside a movable block of pixels, and rebuilds the buffer
 * from that copy whenever the pixels are put down or taken away. Offsets count from origin_, not
 * from the last position.
 */
#include "core/pixels/lifted_pixels.h"

#include "core/pixels/fill_rect.h"

#include <algorithm>

namespace kwy {

namespace {

std::vector<PixelWord> Words(ConstViewPixels buffer) {
  return {buffer.pixels, buffer.pixels + std::size_t(buffer.width) * std::size_t(buffer.height)};
}

} // namespace

LiftedPixels::LiftedPixels(ConstViewPixels buffer, const PixelRect &rect, const PixelRect &bounds)
    : backdrop_(Words(buffer)), pixels_(CopyImage(buffer, rect)), origin_(rect), bounds_(bounds),
      leavesHole_(true) {}

LiftedPixels::LiftedPixels(ConstViewPixels backdrop, const ImageBlock &pixels, QPoint at,
                           const PixelRect &bounds)
    : backdrop_(Words(backdrop)), bounds_(bounds), leavesHole_(false) {
  // What of the pixels the buffer can hold, as a paste of them leaves it.
  std::vector<PixelWord> placed = backdrop_;
  const ViewPixels placedBuffer{placed.data(), backdrop.width, backdrop.height};
  PasteImage(placedBuffer, at.x(), at.y(), pixels);
  origin_ =
      PixelRect{at.x(), at.y(), at.x() + pixels.width - 1, at.y() + pixels.height - 1}.ClippedTo(
          backdrop.width, backdrop.height);
  // Read back after the paste so that the block matches the clipped origin_: pixels ten wide
  // placed at x = -3 keep columns 0 to 6.
  pixels_ = CopyImage(placedBuffer, origin_);
}

QPoint LiftedPixels::Clamped(QPoint offset) const {
  // The offsets that keep the pixels inside the bounds, widened to take in
  // where they lie now.
  const auto clamp = [](int value, int low, int high) {
    // With bounds 0 to 31 and pixels at 30 to 35, the range -30 to -4 becomes -30 to 0, so an
    // offset of 3 gives 0.
    return std::clamp(value, std::min(low, 0), std::max(high, 0));
  };
  // Pixels ten wide in bounds eight wide give low 0 and high -2, an empty range, so that axis
  // stays at 0.
  const auto fits = [](int low, int high) { return low <= high; };
  const int lowX = bounds_.xMin - origin_.xMin, highX = bounds_.xMax - origin_.xMax;
  const int lowY = bounds_.yMin - origin_.yMin, highY = bounds_.yMax - origin_.yMax;
  return {fits(lowX, highX) ? clamp(offset.x(), lowX, highX) : 0,
          fits(lowY, highY) ? clamp(offset.y(), lowY, highY) : 0};
}

QPoint LiftedPixels::PutDown(ViewPixels buffer, QPoint offset) const {
  const QPoint used = Clamped(offset);
  // Has to come before the paste, as it overwrites the whole buffer.
  TakeAway(buffer);
  PasteImage(buffer, origin_.xMin + used.x(), origin_.yMin + used.y(), pixels_);
  return used;
}

void LiftedPixels::TakeAway(ViewPixels buffer) const {
  // The buffer must have the size of the one copied at construction. The copy still shows lifted
  // pixels in place, so the clearing follows it.
  std::copy(backdrop_.begin(), backdrop_.end(), buffer.pixels);
  if (leavesHole_)
    FillRect(buffer, origin_, Transparent);
}

// Changes pixels_ alone; a buffer shows the result at the next PutDown.
void LiftedPixels::Transform(TransformKind kind) {
  if (pixels_.width <= 0 || pixels_.height <= 0)
    return;
  kwy::Transform(ViewPixels{pixels_.words.data(), pixels_.width, pixels_.height},
                 {0, 0, pixels_.width - 1, pixels_.height - 1}, kind);
}

} // namespace kwy
