#pragma once

#include "core/model/pixel_word.h"
#include "core/pixels/selection.h"

#include <QPoint>

namespace kwy {

// The line or rectangle being dragged, in buffer coordinates of the box it is
// dragged in. A coordinate of -1 marks an unset point; the preview shows only
// while both points are set.
struct DragPreview {
  enum class Shape { None, Line, Rectangle };
  Shape shape = Shape::None; // the pressed tool, while it is line or rectangle
  int box = -1;              // tag of the box the drag began in
  QPoint start{-1, -1};
  QPoint end{-1, -1};
  PixelWord color = Transparent;

  bool Active(int tag) const {
    return shape != Shape::None && tag == box && start.x() != -1 && start.y() != -1 &&
           end.x() != -1 && end.y() != -1;
  }
};

// What an editor window draws over the pixels of its boxes, as it stands when
// a box is painted. The steam frames come from the vehicle itself.
struct ViewOverlay {
  DragPreview drag;
  SelectionCorners selection;
  bool steamPlacing = false; // waiting for a click that places a steam point
};

} // namespace kwy
