#pragma once

#include "core/tools/view_mouse_event.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace kwy {

// What a view box shows, painted on request for the parts of it that come
// into view.
class BoxPicture {
public:
  virtual ~BoxPicture() = default;
  // The size of box `tag`'s picture in box pixels.
  virtual QSize PictureSize(int tag) const = 0;
  // Paints the part of box `tag`'s picture whose top left is `origin` into
  // `tile`, as many pixels as it holds, exactly as the whole picture has them.
  virtual void PaintPicture(int tag, QImage &tile, QPoint origin) = 0;
};

// One of the eight view boxes of an editor window. It shows its picture one
// device-independent pixel per picture pixel and never smoothed, so zoomed
// cells stay sharp squares on any screen. It keeps no image of its own: a
// paint has the picture paint the part being painted, in tiles of a few
// hundred KB that all boxes share, so what a window holds does not grow with
// the zoom or the size of its boxes. The box itself knows nothing of
// vehicles: it reports its mouse events by tag.
class ViewBox : public QWidget {
  Q_OBJECT

public:
  ViewBox(int tag, const QString &name, BoxPicture &picture, QWidget *parent = nullptr);

  int Tag() const { return tag_; }

  // The whole picture, as the box shows it, made anew.
  QImage Image() const;

signals:
  void MousePressed(const ViewMouseEvent &event);
  void MouseMoved(const ViewMouseEvent &event);
  void MouseReleased(const ViewMouseEvent &event);
  // Ctrl + wheel over the box: `steps` notches up (positive) or down, at
  // `pos` in box pixels.
  void ZoomWheel(int tag, QPoint pos, int steps);
  // The mouse left the box.
  void PointerLeft(int tag);
  // An arrow key while the box has the focus: one cell that way.
  void ArrowPressed(int tag, QPoint step);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  ViewMouseEvent Describe(const QMouseEvent &event, Qt::MouseButton button) const;

  int tag_;
  BoxPicture &picture_;
  int wheelRemainder_ = 0;
};

} // namespace kwy
