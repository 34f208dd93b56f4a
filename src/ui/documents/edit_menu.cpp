#include "ui/documents/edit_menu.h"

#include <QAction>
#include <QMenu>

namespace kwy {

void BuildEditMenu(QMenu *popup, QMenu *editMenu, LanguageApply when) {
  const QList<QAction *> source = popup->actions();
  if (when == LanguageApply::Create) {
    for (QAction *item : source) {
      if (item->isSeparator()) {
        editMenu->addSeparator();
        continue;
      }
      QAction *copy = editMenu->addAction(item->text());
      copy->setShortcut(item->shortcut());
      QObject::connect(copy, &QAction::triggered, item, &QAction::trigger);
    }
    return;
  }
  const QList<QAction *> target = editMenu->actions();
  for (qsizetype i = 0; i < source.size() && i < target.size(); ++i)
    target[i]->setText(source[i]->text());
}

void CopyEnabledStates(QMenu *popup, QMenu *editMenu) {
  const QList<QAction *> source = popup->actions();
  const QList<QAction *> target = editMenu->actions();
  for (qsizetype i = 0; i < source.size() && i < target.size(); ++i)
    target[i]->setEnabled(source[i]->isEnabled());
}

void MarkDefaultItem(QAction *item) {
  QFont font = item->font();
  font.setBold(true);
  item->setFont(font);
}

} // namespace kwy
