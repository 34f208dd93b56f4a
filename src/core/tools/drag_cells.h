#pragma once

#include "core/model/pixel_rect.h"
#include "core/model/pixel_word.h"

#include <QPoint>

#include <vector>

namespace kwy {

// The cells a line or rectangle preview covers, as one span of columns per
// row: the cells of a line on one row are always next to each other. A drag
// that moves its end repaints only the cells that differ between the
// preview before and after, not the whole box.
class DragCells {
public:
  // No cells: no preview shows.
  DragCells() = default;
  static DragCells Line(QPoint from, QPoint to);
  static DragCells Rectangle(QPoint corner1, QPoint corner2);

  // The cells that show differently when the preview `after` (in colour
  // `afterColor`) replaces `before`: those only one of them covers, and all
  // of both when the colours differ. Rows with the same spans are merged.
  static std::vector<PixelRect> Changed(const DragCells &before, PixelWord beforeColor,
                                        const DragCells &after, PixelWord afterColor);

  // Every cell, rows with the same span merged.
  std::vector<PixelRect> Rects() const;

private:
  struct Span {
    int first = 0;
    int last = -1; // empty when before first

    bool empty() const { return last < first; }
    bool operator==(const Span &) const = default;
  };
  Span RowSpan(int y) const;

  int top_ = 0;
  std::vector<Span> rows_; // rows_[i] is row top_ + i
};

} // namespace kwy
