#pragma once

#include <QAction>
#include <QMenu>

namespace kwy {

// A new item at the end of `menu` with the component name `name`, which runs
// `handler` of `window`; its caption is set with the language texts.
template <typename Window>
QAction *AddMenuItem(QMenu *menu, const char *name, Window *window, void (Window::*handler)()) {
  QAction *action = menu->addAction(QString());
  action->setObjectName(name);
  QObject::connect(action, &QAction::triggered, window, handler);
  return action;
}

} // namespace kwy
