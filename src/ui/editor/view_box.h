#pragma once

#include "core/drawing/view_mouse_event.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace kwy {

// One of the eight view boxes of an editor window. It shows the image the
// renderer painted for it, one device-independent pixel per image pixel and
// never smoothed, so zoomed cells stay sharp squares on any screen. The box
// itself knows nothing of vehicles: it reports its mouse events by tag.
class ViewBox : public QWidget {
  Q_OBJECT

public:
  ViewBox(int tag, const QString &name, QWidget *parent = nullptr);

  int tag() const { return tag_; }

  // The image shown; the box is resized to it.
  const QImage &image() const { return image_; }
  // Shows `image` at once. The image is taken over (swapped), so the caller's
  // buffer is reused for the next paint without an allocation. `changed`
  // names the only part that differs from the image shown before, when the
  // caller knows it; null for the whole box.
  void showImage(QImage &image, const QRect &changed = QRect());

signals:
  void mousePressed(const ViewMouseEvent &event);
  void mouseMoved(const ViewMouseEvent &event);
  void mouseReleased(const ViewMouseEvent &event);
  // Ctrl + wheel over the box: `steps` notches up (positive) or down, at
  // `pos` in box pixels.
  void zoomWheel(int tag, QPoint pos, int steps);
  // The mouse left the box.
  void pointerLeft(int tag);
  // An arrow key while the box has the focus: one cell that way.
  void arrowPressed(int tag, QPoint step);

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
  QImage image_;
  int wheelRemainder_ = 0;
};

} // namespace kwy
