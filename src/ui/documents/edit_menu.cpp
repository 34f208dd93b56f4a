#include "ui/documents/edit_menu.h"

#include <QAction>
#include <QMenu>

namespace kwy {

namespace {

// The name of the Edit menu's copy of a popup item: its designed name with
// the menu item's prefix in place of the popup item's.
QString CopyName(const QAction *item) {
  QString name = item->objectName();
  if (name.startsWith(QLatin1Char('p')))
    name[0] = QLatin1Char('i');
  return name;
}

QAction *CopyOf(const QMenu *editMenu, const QAction *item) {
  return editMenu->findChild<QAction *>(CopyName(item), Qt::FindDirectChildrenOnly);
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
      copy->setObjectName(CopyName(item));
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
