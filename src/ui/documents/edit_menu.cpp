#include "ui/documents/edit_menu.h"

#include <QAction>
#include <QMenu>

namespace kwy {

namespace {

// The Edit menu's copy of a popup item carries the item's own name: it is the
// same command in another menu. (A main-menu name, "iNew", would be taken by
// the main window's File menu.)
QAction *CopyOf(const QMenu *editMenu, const QAction *item) {
  return editMenu->findChild<QAction *>(item->objectName(), Qt::FindDirectChildrenOnly);
}

} // namespace

void BuildEditMenu(QMenu *popup, QMenu *editMenu, LanguageApply when) {
  for (QAction *item : popup->actions()) {
    if (item->isSeparator()) {
      if (when == LanguageApply::Create)
        editMenu->addSeparator();
      continue;
    }
    if (when == LanguageApply::Create) {
      QAction *copy = editMenu->addAction(QString());
      copy->setObjectName(item->objectName());
      copy->setShortcuts(item->shortcuts());
      copy->setShortcutContext(item->shortcutContext());
      QObject::connect(copy, &QAction::triggered, item, &QAction::trigger);
    }
    if (QAction *copy = CopyOf(editMenu, item))
      copy->setText(item->text());
  }
}

void CopyEnabledStates(QMenu *popup, QMenu *editMenu) {
  for (QAction *item : popup->actions())
    if (QAction *copy = item->isSeparator() ? nullptr : CopyOf(editMenu, item))
      copy->setEnabled(item->isEnabled());
}

void MarkDefaultItem(QAction *item) {
  QFont font = item->font();
  font.setBold(true);
  item->setFont(font);
}

} // namespace kwy
