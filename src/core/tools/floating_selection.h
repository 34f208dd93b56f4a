#pragma once

#include "core/pixels/lifted_pixels.h"
#include "core/pixels/selection.h"
#include "core/pixels/transform.h"

#include <QPoint>

#include <vector>

namespace kwy {

// Where selected pixels float: the box, the view it shows and the layer,
// with the view's extent, inside which they may move.
struct FloatPlace {
  int box = -1;
  int view = -1;
  int layer = -1;
  PixelRect extent;
  bool operator==(const FloatPlace &) const = default;
};

// The selected pixels while they float over their view: lifted by a move of
// the selection (a drag or an arrow key) or put there by a paste. Moved on,
// they never wear away what they pass over, and the selection moves with
// them. They stay afloat only while their view still shows what they left
// there and the selection still frames them; anything else that happens in
// the view (a stroke, an undo, another selection, another size) has set them
// down where they lie, which is where the buffer already has them.
class FloatingSelection {
public:
  // `pixels` lie in `buffer` at no offset, framed by `selection`.
  FloatingSelection(const FloatPlace &place, LiftedPixels pixels, const SelectionCorners &selection,
                    ConstViewPixels buffer);

  // Whether the pixels still float: the same place, the buffer as they left
  // it and the selection around them.
  bool Afloat(const FloatPlace &place, ConstViewPixels buffer,
              const SelectionCorners &selection) const;

  // Where they lie, from where they were lifted or placed.
  QPoint Offset() const { return offset_; }
  // The offset nearest to `offset` they can move to inside the extent.
  QPoint Clamped(QPoint offset) const { return pixels_.Clamped(offset); }
  // Puts them down at `offset` (clamped) and moves the selection with them;
  // returns the offset used.
  QPoint MoveTo(ViewPixels buffer, QPoint offset, SelectionCorners &selection);
  // Takes them out of the view: what they covered shows again (the place
  // lifted pixels left stays Transparent). They no longer float.
  void TakeAway(ViewPixels buffer) const;
  // Mirrors or turns them where they lie.
  void Transform(ViewPixels buffer, TransformKind kind);

private:
  void Remember(ConstViewPixels buffer);

  FloatPlace place_;
  LiftedPixels pixels_;
  SelectionCorners lifted_; // the selection at offset (0, 0)
  QPoint offset_;
  std::vector<PixelWord> shown_; // the buffer as they left it
};

} // namespace kwy
