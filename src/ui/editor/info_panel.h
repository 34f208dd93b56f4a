#pragma once

#include "core/model/vehicle.h"

#include <QFrame>

#include <array>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kwy {

// The right part of an editor's bottom panel: the vehicle's five information
// strings, with the buttons that hide the bottom panel and open the layout
// menu at its top right corner.
class InfoPanel : public QFrame {
  Q_OBJECT

public:
  explicit InfoPanel(QWidget *parent = nullptr);

  QLabel *Label1 = nullptr; // "Vehicle info strings:"
  std::array<QLineEdit *, InfoCount> Info{};
  QToolButton *bHide = nullptr;
  QToolButton *bMenu = nullptr;

protected:
  // The edits keep its width less 7 pixels; the buttons stay at its top right.
  void resizeEvent(QResizeEvent *event) override;
};

} // namespace kwy
