#include "ui/documents/document_list_box.h"

#include <QMenu>
#include <QMouseEvent>

namespace kwy {

DocumentListBox::DocumentListBox(QWidget *parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setUniformItemSizes(true);
}

int DocumentListBox::SelectedIndex() const {
  const QList<QListWidgetItem *> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.constFirst());
}

void DocumentListBox::SelectIndex(int index) {
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void DocumentListBox::SetPopupMenu(QMenu *menu) {
  connect(this, &QWidget::customContextMenuRequested, menu,
          [this, menu](const QPoint &pos) { menu->popup(viewport()->mapToGlobal(pos)); });
}

void DocumentListBox::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && !itemAt(event->position().toPoint())) {
    clearSelection();
    setCurrentRow(-1);
    return;
  }
  QListWidget::mousePressEvent(event);
}

} // namespace kwy
