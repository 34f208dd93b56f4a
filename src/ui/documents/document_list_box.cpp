/*
 * Gives the document lists their own rules for keys, clicks and selection on top of QListWidget. A
 * key press is tried against the popup keys, then the window's commands, then the copy key, and
 * only what is left reaches the base class. Requests for the popup by key or by menu event meet in
 * ShowPopup. Selected line and current line are cleared together, so that -1 means neither is
 * left.
 */
#include "ui/documents/document_list_box.h"

#include "ui/common/menu_item.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace kwy {

namespace {

// The key pressed as the command keys name it: the main keyboard's Enter
// (Return) and the keypad's are one key to the user.
QKeySequence PressedKey(const QKeyEvent *event) {
  // Both Enter keys come out as Key_Enter without the keypad flag, so a command must be bound to
  // Enter; one bound to Return would not match.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key() == Qt::Key_Return ? Qt::Key_Enter : event->key();
  return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

bool OpensPopup(const QKeyEvent *event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  return (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
         (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

} // namespace

DocumentListBox::DocumentListBox(QWidget *parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
}

int DocumentListBox::SelectedIndex() const {
  const QList<QListWidgetItem *> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.constFirst());
}

void DocumentListBox::SelectIndex(int index) {
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void DocumentListBox::RemoveLine(int index) {
  // takeItem hands the item over to the caller, and deleting the null it gives for a line out of
  // range does nothing.
  delete takeItem(index);
  // Qt may make a neighbour of the removed line current, so selection and current line are both
  // reset.
  clearSelection();
  setCurrentRow(-1);
}

void DocumentListBox::SetPopupMenu(QMenu *menu) { popup_ = menu; }

void DocumentListBox::AddKeyCommand(QAction *item, const QList<QKeySequence> &keys,
                                    std::function<void()> command) {
  ShowItemKeys(item, keys);
  commands_.append({keys, std::move(command)});
}

QPoint DocumentListBox::KeyboardPopupPosition() const {
  const int index = SelectedIndex();
  // Without a selection the rectangle is invalid and the corner of the list is used.
  const QRect line = index >= 0 ? visualItemRect(item(index)) : QRect();
  return viewport()->mapToGlobal(line.isValid() ? line.bottomLeft() : QPoint(0, 0));
}

void DocumentListBox::ShowPopup(const QPoint &position) {
  // The keyboard may ask twice for one press: the key, and the window
  // system's menu request it makes of it.
  if (popup_ && !popup_->isVisible())
    popup_->popup(position);
}

void DocumentListBox::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && !itemAt(event->position().toPoint())) {
    clearSelection();
    setCurrentRow(-1);
    return;
  }
  QListWidget::mousePressEvent(event);
}

void DocumentListBox::keyPressEvent(QKeyEvent *event) {
  if (OpensPopup(event)) {
    ShowPopup(KeyboardPopupPosition());
    event->accept();
    return;
  }
  const QKeySequence pressed = PressedKey(event);
  // Commands are tried in the order they were added; the first match ends the search.
  for (const KeyCommand &binding : commands_)
    if (binding.keys.contains(pressed)) {
      binding.command();
      event->accept();
      return;
    }
  // Reached only when no command is bound to the copy key.
  if (event->matches(QKeySequence::Copy)) {
    event->accept(); // never the lines as text
    return;
  }
  QListWidget::keyPressEvent(event);
}

void DocumentListBox::contextMenuEvent(QContextMenuEvent *event) {
  ShowPopup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                        : KeyboardPopupPosition());
  event->accept();
}

} // namespace kwy
