#pragma once

#include <QPoint>
#include <Qt>

namespace kwy {

// A mouse event of a view box as the drawing tools take it: the button that
// changed (press and release; Qt::NoButton for a move), the buttons held
// after the event, the modifier keys and the position in box pixels, which
// may lie outside the box while a button is held.
struct ViewMouseEvent {
  int tag = -1;
  Qt::MouseButton button = Qt::NoButton;
  Qt::MouseButtons buttons;
  Qt::KeyboardModifiers modifiers;
  QPoint pos;
};

} // namespace kwy
