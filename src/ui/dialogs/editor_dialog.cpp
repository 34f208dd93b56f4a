/*
 * Makes labels and buttons at fixed pixel positions; the parent widget owns them.
 */
#include "ui/dialogs/editor_dialog.h"

#include <QLabel>
#include <QPushButton>

namespace kwy {

QLabel *PlaceLabel(QWidget *parent, const char *name, const QString &text, QPoint pos) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(pos);
  label->adjustSize();
  return label;
}

QPushButton *PlaceButton(QWidget *parent, const char *name, const QString &text, QRect place) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  // Buttons in a dialog are auto-default otherwise, and one with the focus would take Enter from
  // the default button.
  button->setAutoDefault(false);
  return button;
}

} // namespace kwy
