#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

namespace kwy {

// The pictures of the panel's picture buttons.
enum class ToolPicture {
  Pen,
  Line,
  Rect,
  Fill,
  Select,
  ColorPick,
  ZoomIn,
  ZoomOut,
  MirrorHorizontal,
  MirrorVertical,
};

// Draws the picture into `target` (a square works best). The pictures are
// designed on a 16 x 16 grid and drawn as shapes, so they are sharp at any
// size and device pixel ratio.
void PaintToolPicture(QPainter &painter, ToolPicture picture, const QRectF &target);

// An icon that draws the picture anew for every size and pixel ratio asked
// for; disabled buttons get it in grey.
QIcon ToolIcon(ToolPicture picture);

} // namespace kwy
