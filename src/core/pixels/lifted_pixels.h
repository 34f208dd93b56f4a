#pragma once

#include "core/clipboard/image_block.h"
#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"

#include <QPoint>

#include <vector>

namespace kwy {

// The pixels of a rectangle lifted from a view buffer, to be put down at an
// offset from where they were, inside the area they may move in (the view's
// extent). Where they no longer lie, the buffer shows as it was when they
// were lifted, with their own place Transparent; so a drag can put them down
// again and again without wearing away what they pass over.
class LiftedPixels {
public:
  // `rect` lies inside `bounds`, which lies inside the buffer.
  LiftedPixels(ConstViewPixels buffer, const PixelRect &rect, const PixelRect &bounds);

  // The offset nearest to `offset` that keeps the pixels inside the bounds.
  QPoint Clamped(QPoint offset) const;
  // Puts the buffer back as it was, clears the lifted place and puts the
  // pixels down at the clamped offset; returns that offset.
  QPoint PutDown(ViewPixels buffer, QPoint offset) const;

  const PixelRect &Origin() const { return origin_; }

private:
  std::vector<PixelWord> backdrop_;
  ImageBlock pixels_;
  PixelRect origin_;
  PixelRect bounds_;
};

} // namespace kwy
