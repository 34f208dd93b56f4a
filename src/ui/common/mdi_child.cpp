/*
 * Reaches a document window's MDI frame through its parent widget, to raise or close it, and lists
 * the menus it lends the main window.
 */
#include "ui/common/mdi_child.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kwy {

TMdiChild::TMdiChild(const WindowContext &context, int tag) : context_(context), tag_(tag) {}

QList<QMenu *> TMdiChild::MergedMenus() const {
  QList<QMenu *> menus;
  // A menu never made, or already deleted, reads as null through its QPointer and is skipped.
  for (QMenu *menu : {mEdit.data(), mView.data()})
    if (menu)
      menus.append(menu);
  return menus;
}

QMdiSubWindow *TMdiChild::SubWindow() const {
  return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void TMdiChild::BringToFront() {
  QMdiSubWindow *sub = SubWindow();
  if (!sub)
    return;
  if (sub->isMinimized())
    sub->showNormal();
  if (QMdiArea *area = sub->mdiArea())
    area->setActiveSubWindow(sub);
  sub->raise();
}

bool TMdiChild::CloseWindow() {
  if (QMdiSubWindow *sub = SubWindow())
    return sub->close();
  return close();
}

} // namespace kwy
