/*
 * Moves lifted pixels over a view buffer and decides whether they still float by comparing the
 * live buffer with a full copy. MoveTo and Transform write through LiftedPixels and then renew
 * that copy; TakeAway leaves the copy as it was.
 */
#include "core/tools/floating_selection.h"

#include <algorithm>
#include <utility>

namespace kwy {

namespace {

SelectionCorners MovedBy(SelectionCorners corners, QPoint offset) {
  corners.MoveBy(offset.x(), offset.y());
  return corners;
}

} // namespace

FloatingSelection::FloatingSelection(const FloatPlace &place, LiftedPixels pixels,
                                     const SelectionCorners &selection, ConstViewPixels buffer)
    : place_(place), pixels_(std::move(pixels)), lifted_(selection) {
  Remember(buffer);
}

void FloatingSelection::Remember(ConstViewPixels buffer) {
  shown_.assign(buffer.pixels,
                buffer.pixels + std::size_t(buffer.width) * std::size_t(buffer.height));
}

bool FloatingSelection::Afloat(const FloatPlace &place, ConstViewPixels buffer,
                               const SelectionCorners &selection) const {
  // The size check must come before std::equal, which reads shown_.size() words from the buffer.
  return place == place_ && selection == MovedBy(lifted_, offset_) &&
         std::size_t(buffer.width) * std::size_t(buffer.height) == shown_.size() &&
         std::equal(shown_.begin(), shown_.end(), buffer.pixels);
}

QPoint FloatingSelection::MoveTo(ViewPixels buffer, QPoint offset, SelectionCorners &selection) {
  // Offsets count from the lifted place, not from the last one: one cell right of (3, 0) is (4,
  // 0).
  offset_ = pixels_.PutDown(buffer, offset);
  selection = MovedBy(lifted_, offset_);
  Remember(buffer);
  return offset_;
}

void FloatingSelection::TakeAway(ViewPixels buffer) const { pixels_.TakeAway(buffer); }

void FloatingSelection::Transform(ViewPixels buffer, TransformKind kind) {
  pixels_.Transform(kind);
  pixels_.PutDown(buffer, offset_);
  // Without a fresh copy, Afloat would take this change for someone else's.
  Remember(buffer);
}

} // namespace kwy
