/*
 * Draws the tool pictures as vectors in a square of 16 by 16 units, so one set of coordinates
 * serves every size. Direct painting and the icon engine both end in Paint, which fits that square
 * into the target and calls the drawing function for the picture. Colours come from a palette
 * passed along, so the disabled look needs no shapes of its own. The drawing functions may leave
 * pen, brush and transform changed, because Paint restores the painter afterwards.
 */
#include "ui/pictures/tool_pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kwy {
namespace {

// Colours of the pictures; a disabled button draws every part in grey.
struct Palette {
  QColor ink{0x20, 0x20, 0x20};
  QColor wood{0xF0, 0xC0, 0x40};
  QColor paint{0x30, 0x70, 0xE0};
  QColor glass{0xD8, 0xEC, 0xFF};
  QColor metal{0xA0, 0xA0, 0xA8};
  QColor white{0xFF, 0xFF, 0xFF};

  static Palette Disabled() {
    const QColor grey(0x9A, 0x9A, 0x9A), light(0xD8, 0xD8, 0xD8);
    // Positional values in member order, from ink to white: moving or inserting a member shifts
    // the colours without a compile error.
    return {grey, light, grey, light, light, light};
  }
};

QPen InkPen(const Palette &p, qreal width = 1.0) {
  return QPen(p.ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawPen(QPainter &g, const Palette &p) {
  // A pencil lying from the lower left (its tip) to the upper right.
  QPolygonF body;
  body << QPointF(4.5, 9.5) << QPointF(11.5, 2.5) << QPointF(13.5, 4.5) << QPointF(6.5, 11.5);
  g.setPen(InkPen(p));
  g.setBrush(p.wood);
  g.drawPolygon(body);
  QPolygonF tip;
  // The first two points are the lower corners of the body, so wood and tip meet without a gap.
  tip << QPointF(4.5, 9.5) << QPointF(6.5, 11.5) << QPointF(2.0, 14.0);
  g.setBrush(p.white);
  g.drawPolygon(tip);
  g.setBrush(p.ink);
  g.drawPolygon(QPolygonF() << QPointF(2.0, 14.0) << QPointF(3.2, 12.0) << QPointF(4.0, 12.8));
}

void DrawLine(QPainter &g, const Palette &p) {
  g.setPen(InkPen(p, 1.6));
  g.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
  g.setPen(Qt::NoPen);
  g.setBrush(p.paint);
  // The handles are centred on the line's ends, 1 + 1.5 = 2.5 and 12 + 1.5 = 13.5, and are drawn
  // after it to cover them.
  g.drawRect(QRectF(1, 12, 3, 3));
  g.drawRect(QRectF(12, 1, 3, 3));
}

void DrawRect(QPainter &g, const Palette &p) {
  g.setPen(InkPen(p, 1.2));
  g.setBrush(p.paint);
  g.drawRect(QRectF(2.5, 4.5, 11, 7));
}

void DrawFill(QPainter &g, const Palette &p) {
  // A pot tipped to the left, pouring a drop.
  g.save();
  // The origin moves into the pot before the turn, so it tips in place; a negative angle turns
  // anticlockwise.
  g.translate(9, 7);
  g.rotate(-35);
  g.setPen(InkPen(p));
  g.setBrush(p.glass);
  g.drawRect(QRectF(-3.5, -4.5, 8, 8));
  g.setBrush(p.paint);
  g.drawRect(QRectF(-3.5, -4.5, 2, 8));
  // The drop below uses upright picture coordinates, so the tilt has to be undone first.
  g.restore();
  QPainterPath drop;
  drop.moveTo(3.0, 9.0);
  drop.cubicTo(1.0, 12.0, 1.0, 14.5, 3.0, 14.5);
  drop.cubicTo(5.0, 14.5, 5.0, 12.0, 3.0, 9.0);
  g.setPen(Qt::NoPen);
  g.setBrush(p.paint);
  g.drawPath(drop);
}

void DrawSelect(QPainter &g, const Palette &p) {
  QPen dashed = InkPen(p, 1.2);
  // Dash lengths count in pen widths: a gap of 1.5 is 1.8 units at width 1.2. Round caps would add
  // 0.6 at both ends of each dash and leave only 0.6 of it.
  dashed.setCapStyle(Qt::FlatCap);
  dashed.setDashPattern({2.0, 1.5});
  g.setPen(dashed);
  g.setBrush(Qt::NoBrush);
  g.drawRect(QRectF(2.5, 3.5, 11, 9));
}

void DrawColorPick(QPainter &g, const Palette &p) {
  // A pipette with its tip at the lower left.
  g.save();
  g.translate(8, 8);
  // After the turn the local x axis points to the upper right. The glass end at x = -6.5 lands
  // near (3.4, 12.6), where the short tip line drawn after restore() meets it.
  g.rotate(-45);
  g.setPen(InkPen(p));
  g.setBrush(p.glass);
  g.drawRect(QRectF(-6.5, -1.3, 9, 2.6));
  g.setBrush(p.ink);
  g.drawRect(QRectF(2.5, -2.8, 1.5, 5.6));
  g.drawRoundedRect(QRectF(4.0, -2.0, 3.5, 4.0), 1.5, 1.5);
  g.restore();
  g.setPen(InkPen(p, 1.4));
  g.drawLine(QPointF(1.5, 14.5), QPointF(3.3, 12.7));
}

// Zoom in carries a plus, zoom out a minus.
void DrawMagnifier(QPainter &g, const Palette &p, ToolPicture zoom) {
  // The handle goes first so that the lens covers the inner part of its round end.
  g.setPen(InkPen(p, 2.2));
  g.drawLine(QPointF(10.0, 10.0), QPointF(14.0, 14.0));
  g.setPen(InkPen(p, 1.2));
  g.setBrush(p.glass);
  g.drawEllipse(QPointF(6.5, 6.5), 4.8, 4.8);
  g.setPen(InkPen(p, 1.4));
  g.drawLine(QPointF(4.3, 6.5), QPointF(8.7, 6.5));
  if (zoom == ToolPicture::ZoomIn)
    g.drawLine(QPointF(6.5, 4.3), QPointF(6.5, 8.7));
}

// Two triangles on either side of an axis: the filled one and its mirror
// image in outline, mirrored left and right, or top and bottom for Qt::Vertical.
void DrawMirror(QPainter &g, const Palette &p, Qt::Orientation orientation) {
  if (orientation == Qt::Vertical) {
    // Together these map (x, y) to (16 - y, x): the upright axis at x = 8 becomes level at y = 8
    // and the filled triangle comes out on top. The caller's restore() undoes it.
    g.translate(16, 0);
    g.rotate(90);
  }
  QPen axis = InkPen(p, 1.0);
  axis.setDashPattern({1.5, 1.5});
  g.setPen(axis);
  g.drawLine(QPointF(8, 1), QPointF(8, 15));
  g.setPen(InkPen(p));
  g.setBrush(p.paint);
  g.drawPolygon(QPolygonF() << QPointF(6.5, 3.5) << QPointF(6.5, 12.5) << QPointF(1.5, 12.5));
  g.setBrush(p.white);
  g.drawPolygon(QPolygonF() << QPointF(9.5, 3.5) << QPointF(9.5, 12.5) << QPointF(14.5, 12.5));
}

void Paint(QPainter &g, ToolPicture picture, const QRectF &target, const Palette &p) {
  g.save();
  g.setRenderHint(QPainter::Antialiasing);
  // The shorter side sets the scale, so the picture is never stretched. A 32 x 20 target gives
  // side 20, scale 1.25 and a margin of 6 at left and right.
  const qreal side = std::min(target.width(), target.height());
  g.translate(target.center().x() - side / 2, target.center().y() - side / 2);
  g.scale(side / 16.0, side / 16.0);
  switch (picture) {
  case ToolPicture::Pen: DrawPen(g, p); break;
  case ToolPicture::Line: DrawLine(g, p); break;
  case ToolPicture::Rect: DrawRect(g, p); break;
  case ToolPicture::Fill: DrawFill(g, p); break;
  case ToolPicture::Select: DrawSelect(g, p); break;
  case ToolPicture::ColorPick: DrawColorPick(g, p); break;
  case ToolPicture::ZoomIn: DrawMagnifier(g, p, picture); break;
  case ToolPicture::ZoomOut: DrawMagnifier(g, p, picture); break;
  case ToolPicture::MirrorHorizontal: DrawMirror(g, p, Qt::Horizontal); break;
  case ToolPicture::MirrorVertical: DrawMirror(g, p, Qt::Vertical); break;
  }
  g.restore();
}

class ToolIconEngine : public QIconEngine {
public:
  explicit ToolIconEngine(ToolPicture picture) : picture_(picture) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
    // Active and selected icons use the normal colours; only the disabled mode differs.
    Paint(*painter, picture_, rect, mode == QIcon::Disabled ? Palette::Disabled() : Palette());
  }

  // `size` is in device pixels; the icon is drawn at exactly that size.
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A new pixmap has undefined contents, and the pictures leave much of the square unpainted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  // QIcon calls this when a shared icon has to detach; the copy belongs to the caller.
  QIconEngine *clone() const override { return new ToolIconEngine(picture_); }

private:
  ToolPicture picture_;
};

} // namespace

void PaintToolPicture(QPainter &painter, ToolPicture picture, const QRectF &target) {
  Paint(painter, picture, target, Palette());
}

// The QIcon takes ownership of the engine, so it must not be deleted or shared elsewhere.
QIcon ToolIcon(ToolPicture picture) { return QIcon(new ToolIconEngine(picture)); }

} // namespace kwy
