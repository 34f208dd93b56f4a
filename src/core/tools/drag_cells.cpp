/*
 * Holds a preview as one column span per row and works out which cells to repaint when it changes.
 * Line and Rectangle fill the rows; Changed walks the rows of two previews from top to bottom and
 * compares their spans. Changed and Rects both collect their result through AddSpan, which stacks
 * equal spans of consecutive rows.
 */
#include "core/tools/drag_cells.h"

#include "core/pixels/line.h"

#include <algorithm>

namespace kwy {

namespace {

// Adds a span of row y to `rects`, joining it to a rectangle of the rows
// above with the same columns.
void AddSpan(std::vector<PixelRect> &rects, int y, int first, int last) {
  // Rows must arrive from top to bottom, as the search runs back from the newest rectangle and
  // stops at one ending above row y - 1. Columns 2 to 5 on rows 3 and 4 give one rectangle.
  for (auto it = rects.rbegin(); it != rects.rend() && it->yMax >= y - 1; ++it)
    if (it->yMax == y - 1 && it->xMin == first && it->xMax == last) {
      it->yMax = y;
      return;
    }
  rects.push_back({first, y, last, y});
}

} // namespace

DragCells DragCells::Line(QPoint from, QPoint to) {
  DragCells cells;
  cells.top_ = std::min(from.y(), to.y());
  cells.rows_.resize(std::size_t(std::abs(to.y() - from.y()) + 1));
  for (const QPoint &p : LinePoints(from, to)) {
    Span &span = cells.rows_[std::size_t(p.y() - cells.top_)];
    // An empty span has first at 0, so the min below would stretch it to column 0 if the first
    // point did not replace it.
    if (span.empty())
      span = {p.x(), p.x()};
    span.first = std::min(span.first, p.x());
    span.last = std::max(span.last, p.x());
  }
  return cells;
}

DragCells DragCells::Rectangle(QPoint corner1, QPoint corner2) {
  const PixelRect r = PixelRect::Spanning(corner1.x(), corner1.y(), corner2.x(), corner2.y());
  DragCells cells;
  cells.top_ = r.yMin;
  cells.rows_.assign(std::size_t(r.Height()), Span{r.xMin, r.xMax});
  return cells;
}

DragCells::Span DragCells::RowSpan(int y) const {
  const int i = y - top_;
  return i >= 0 && i < int(rows_.size()) ? rows_[std::size_t(i)] : Span{};
}

std::vector<PixelRect> DragCells::Rects() const {
  std::vector<PixelRect> rects;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!rows_[i].empty())
      AddSpan(rects, top_ + int(i), rows_[i].first, rows_[i].last);
  return rects;
}

std::vector<PixelRect> DragCells::Changed(const DragCells &before, PixelWord beforeColor,
                                          const DragCells &after, PixelWord afterColor) {
  std::vector<PixelRect> rects;
  // A preview without rows has a top of 0 that marks no real row, so the other one's top is used.
  const int top = std::min(before.rows_.empty() ? after.top_ : before.top_,
                           after.rows_.empty() ? before.top_ : after.top_);
  const int bottom =
      std::max(before.top_ + int(before.rows_.size()), after.top_ + int(after.rows_.size()));
  const bool recoloured = beforeColor != afterColor;
  for (int y = top; y < bottom; ++y) {
    const Span a = before.RowSpan(y);
    const Span b = after.RowSpan(y);
    if (a == b && !recoloured)
      continue;
    // Spans with a gap, such as 2..4 and 6..8, must not reach the end formulas below, which would
    // take in column 5 that neither covers.
    if (a.empty() || b.empty() || recoloured || a.last < b.first - 1 || b.last < a.first - 1) {
      // Nothing in common that shows the same: both spans, as one where
      // they touch.
      if (!a.empty() && !b.empty() && !(a.last < b.first - 1 || b.last < a.first - 1)) {
        AddSpan(rects, y, std::min(a.first, b.first), std::max(a.last, b.last));
        continue;
      }
      for (const Span &s : {a, b})
        if (!s.empty())
          AddSpan(rects, y, s.first, s.last);
      continue;
    }
    // Overlapping spans of one colour: the cells at either end that only
    // one covers.
    if (a.first != b.first)
      AddSpan(rects, y, std::min(a.first, b.first), std::max(a.first, b.first) - 1);
    // Spans 2..6 and 4..9 give 2..3 above and 7..9 here.
    if (a.last != b.last)
      AddSpan(rects, y, std::min(a.last, b.last) + 1, std::max(a.last, b.last));
  }
  return rects;
}

} // namespace kwy
