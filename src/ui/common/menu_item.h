#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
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

// The item's short-cuts: the designed key first where there is one, then the
// keys users of desktop programs expect. The menu shows them all
// (SetItemCaption).
void SetItemKeys(QAction *item, const QList<QKeySequence> &keys);

// Keys that a control (a document window's list) takes for the item's
// command, shown beside the item's caption. The item does not take them
// itself, so that Enter in an open menu still chooses the highlighted item.
void ShowItemKeys(QAction *item, const QList<QKeySequence> &keys);

// Sets the item's caption: a menu shows one short-cut beside it on its own;
// where there are more, or the keys belong to a control, all of them follow
// the caption after a tab, as menus lay out their keys.
void SetItemCaption(QAction *item, const QString &caption);

// The caption without the keys SetItemCaption added.
QString ItemCaption(const QAction *item);

} // namespace kwy
