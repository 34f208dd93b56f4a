#pragma once

#include "render/train_picture.h"

#include <QWidget>

#include <optional>

namespace kwy {

// The picture of a train preview: the train as TrainPicture paints it, one
// screen pixel per pixel of the picture, on the colour of the editor's view
// panels where it is transparent. Only the part that shows is painted, so a
// long train at a large zoom costs no more than the window it fills.
class TrainView : public QWidget {
  Q_OBJECT

public:
  explicit TrainView(QWidget *parent = nullptr);

  // Shows `picture` (nothing for an empty one), at its size.
  void SetPicture(const TrainPicture &picture);
  const std::optional<TrainPicture> &Picture() const { return picture_; }

  QSize sizeHint() const override;
  // Where the picture is transparent.
  static QColor Background();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  std::optional<TrainPicture> picture_;
};

} // namespace kwy
