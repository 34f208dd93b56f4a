#pragma once

#include "core/clipboard/image_block.h"
#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"
#include "core/pixels/transform.h"

#include <QPoint>

#include <vector>

namespace kwy {

// The pixels of a rectangle lifted from a view buffer, or placed over it from
// elsewhere (a paste), to be put down at an offset from where they were,
// inside the area they may move in (the view's extent). Where they no longer
// lie, the buffer shows as it was before them: lifted pixels leave their own
// place Transparent, placed ones show what they covered. So they can be put
// down again and again without wearing away what they pass over.
class LiftedPixels {
public:
  // Lifted: `rect` lies inside `bounds`, which lies inside the buffer.
  LiftedPixels(ConstViewPixels buffer, const PixelRect &rect, const PixelRect &bounds);
  // Placed: `pixels` with their top left at `at` over `backdrop`, the buffer
  // as it was without them; what lies beyond the buffer is dropped.
  LiftedPixels(ConstViewPixels backdrop, const ImageBlock &pixels, QPoint at,
               const PixelRect &bounds);

  // The offset nearest to `offset` that keeps the pixels inside the bounds.
  // Pixels that do not fit the bounds, or were placed beyond them, may move
  // only towards them: an axis they are too large for stays.
  QPoint Clamped(QPoint offset) const;
  // Puts the buffer back as it was, clears the lifted place and puts the
  // pixels down at the clamped offset; returns that offset.
  QPoint PutDown(ViewPixels buffer, QPoint offset) const;
  // Puts the buffer back as it was without the pixels: lifted ones leave
  // their place Transparent.
  void TakeAway(ViewPixels buffer) const;
  // Mirrors or turns the pixels themselves.
  void Transform(TransformKind kind);

  // Where the pixels were lifted from or first placed, inside the buffer.
  const PixelRect &Origin() const { return origin_; }

private:
  std::vector<PixelWord> backdrop_;
  ImageBlock pixels_;
  PixelRect origin_;
  PixelRect bounds_;
  bool leavesHole_;
};

} // namespace kwy
