/*
 * A list widget that reports what the user does to its lines and leaves the records behind them
 * alone. SetLines rebuilds the rows and finds the selection again through the record address kept
 * in each item. A key press is tried first as a request for the popup, then against the commands
 * bound with AddKeyCommand, and then goes to QListWidget. A drag carries its source list and line
 * number in a ListLineDrag; the list under the mouse asks AcceptedSource on enter, move and drop,
 * keeps the insertion line in dropBefore_ for paintEvent, and ends with the LineDropped signal.
 */
#include "ui/documents/document_list_box.h"

#include "ui/common/menu_item.h"
#include "ui/documents/list_line_drag.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kwy {

namespace {

// The record's address is kept as a number and is only compared, never followed, so a line may
// outlast its record.
constexpr int RecordRole = Qt::UserRole;
// The drop indicator: a line this many pixels thick between two lines.
constexpr int IndicatorPixels = 2;

// The key pressed as the command keys name it: the main keyboard's Enter
// (Return) and the keypad's are one key to the user.
QKeySequence PressedKey(const QKeyEvent *event) {
  // Keypad keys carry KeypadModifier, which would make the keypad's Enter differ from a key
  // sequence written without it.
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
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  // Kept before ShowPictures can set another delegate, so that a height of 0 can bring it back.
  designed_ = itemDelegate();
}

int DocumentListBox::SelectedIndex() const {
  const QList<QListWidgetItem *> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.constFirst());
}

void DocumentListBox::SelectIndex(int index) {
  if (index < 0)
    SelectNone();
  else
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// Clearing the selection leaves the current row where it was, so that is reset as well; otherwise
// the arrow keys would go on from the old line.
void DocumentListBox::SelectNone() {
  clearSelection();
  setCurrentRow(-1);
}

void DocumentListBox::SetLines(const QList<Line> &lines) {
  // The selected record has to be read before clear(), which deletes the item that holds it.
  const int selected = SelectedIndex();
  const QVariant record = selected >= 0 ? item(selected)->data(RecordRole) : QVariant();
  clear();
  for (const Line &line : lines) {
    auto *item = new QListWidgetItem(line.text, this);
    item->setData(RecordRole, QVariant::fromValue(quintptr(line.record)));
    if (!line.picture.isNull())
      item->setData(LinePictureRole, line.picture);
  }
  FitPictureColumn();
  for (int i = 0; record.isValid() && i < count(); ++i)
    if (item(i)->data(RecordRole) == record) {
      SelectIndex(i);
      return;
    }
  SelectNone();
}

void DocumentListBox::ShowPictures(PicturePlace place, int height) {
  if (height <= 0) {
    setItemDelegate(designed_);
  } else {
    // A delegate is made for one place, so another place needs a new one; a new height alone
    // reuses it.
    if (!pictures_ || pictures_->Place() != place) {
      delete pictures_;
      pictures_ = new LinePictureDelegate(place, this);
    }
    pictures_->SetPictureHeight(height);
    setItemDelegate(pictures_);
  }
  FitPictureColumn();
}

void DocumentListBox::SetPicture(int line, const QImage &picture) {
  if (QListWidgetItem *shown = item(line)) {
    shown->setData(LinePictureRole, picture);
    FitPictureColumn();
  }
}

// The column takes the widest picture when pictures stand before the text, and the widest text
// otherwise: pictures 40 and 64 pixels wide give 64. A line without a picture counts as 0, since
// its empty data yields a null QImage.
void DocumentListBox::FitPictureColumn() {
  if (!ShowsPictures())
    return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  int column = 0;
  for (int i = 0; i < count(); ++i)
    column = std::max(column, pictures_->Place() == PicturePlace::BeforeText
                                  ? item(i)->data(LinePictureRole).value<QImage>().width()
                                  : LinePictureDelegate::TextWidth(option, item(i)->text()));
  pictures_->SetColumn(column);
  // Every row takes the new size, and the pictures are painted again.
  scheduleDelayedItemsLayout();
  viewport()->update();
}

void DocumentListBox::SetPopupMenu(QMenu *menu) { popup_ = menu; }

void DocumentListBox::AddKeyCommand(QAction *item, const QList<QKeySequence> &keys,
                                    std::function<void()> command) {
  ShowItemKeys(item, keys);
  commands_.append({keys, std::move(command)});
}

QPoint DocumentListBox::KeyboardPopupPosition() const {
  const int index = SelectedIndex();
  const QRect line = index >= 0 ? visualItemRect(item(index)) : QRect();
  return viewport()->mapToGlobal(line.isValid() ? line.bottomLeft() : QPoint(0, 0));
}

void DocumentListBox::ShowPopup(const QPoint &position) {
  // The keyboard may ask twice for one press: the key, and the window
  // system's menu request it makes of it.
  if (popup_ && !popup_->isVisible())
    popup_->popup(position);
}

void DocumentListBox::AcceptLinesFrom(
    std::function<Qt::DropAction(const DocumentListBox &)> check) {
  acceptsFrom_ = std::move(check);
}

void DocumentListBox::mousePressEvent(QMouseEvent *event) {
  // The press is not passed on, so QListWidget does not act on a left click in empty space.
  if (event->button() == Qt::LeftButton && !itemAt(event->position().toPoint())) {
    SelectNone();
    return;
  }
  QListWidget::mousePressEvent(event);
}

int DocumentListBox::DropBefore(QPoint pos) const {
  QListWidgetItem *under = itemAt(pos);
  if (!under)
    return count();
  const QRect line = visualItemRect(under);
  return row(under) + (pos.y() >= line.center().y() ? 1 : 0);
}

// QListWidget's own version removes the dragged row after a move. This one ignores the result of
// exec and leaves the rows to whoever answers LineDropped.
void DocumentListBox::startDrag(Qt::DropActions) {
  const int line = SelectedIndex();
  if (line < 0)
    return;
  auto *drag = new QDrag(this);
  drag->setMimeData(new ListLineDrag(this, line));
  // Moved within a document, copied into another.
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

std::pair<DocumentListBox *, Qt::DropAction>
DocumentListBox::AcceptedSource(const QMimeData *data) const {
  // Data that is not a ListLineDrag casts to null and is refused. The list's own line is accepted
  // without asking acceptsFrom_.
  const auto *drag = qobject_cast<const ListLineDrag *>(data);
  DocumentListBox *source = drag ? drag->Source() : nullptr;
  if (!source)
    return {nullptr, Qt::IgnoreAction};
  if (source == this)
    return {source, Qt::MoveAction};
  const Qt::DropAction action = acceptsFrom_ ? acceptsFrom_(*source) : Qt::IgnoreAction;
  return {action == Qt::IgnoreAction ? nullptr : source, action};
}

void DocumentListBox::ShowDropIndicator(int before) {
  if (dropBefore_ == before)
    return;
  dropBefore_ = before;
  viewport()->update();
}

void DocumentListBox::dragEnterEvent(QDragEnterEvent *event) {
  const auto [source, action] = AcceptedSource(event->mimeData());
  if (!source) {
    event->ignore();
    // Reported on entering and not in dragMoveEvent, so that a refused line does not repeat the
    // signal with each mouse move.
    const auto *drag = qobject_cast<const ListLineDrag *>(event->mimeData());
    if (drag && drag->Source())
      emit LineRefused(drag->Source());
    return;
  }
  event->setDropAction(action);
  event->accept();
  ShowDropIndicator(DropBefore(event->position().toPoint()));
}

void DocumentListBox::dragMoveEvent(QDragMoveEvent *event) {
  const auto [source, action] = AcceptedSource(event->mimeData());
  if (!source) {
    event->ignore();
    ShowDropIndicator(-1);
    return;
  }
  event->setDropAction(action);
  event->accept();
  ShowDropIndicator(DropBefore(event->position().toPoint()));
}

void DocumentListBox::dragLeaveEvent(QDragLeaveEvent *event) {
  ShowDropIndicator(-1);
  event->accept();
}

void DocumentListBox::dropEvent(QDropEvent *event) {
  ShowDropIndicator(-1);
  const auto [source, action] = AcceptedSource(event->mimeData());
  if (!source) {
    event->ignore();
    return;
  }
  // The cast holds because AcceptedSource returns a source for a ListLineDrag alone.
  const int line = static_cast<const ListLineDrag *>(event->mimeData())->Line();
  event->setDropAction(action);
  event->accept();
  emit LineDropped(source, line, DropBefore(event->position().toPoint()));
}

void DocumentListBox::paintEvent(QPaintEvent *event) {
  QListWidget::paintEvent(event);
  if (dropBefore_ < 0)
    return;
  int y = 0;
  if (dropBefore_ < count())
    y = visualItemRect(item(dropBefore_)).top();
  else if (count() > 0)
    y = visualItemRect(item(count() - 1)).bottom() + 1;
  QPainter painter(viewport());
  painter.fillRect(QRect(0, y - IndicatorPixels / 2, viewport()->width(), IndicatorPixels),
                   palette().color(QPalette::Highlight));
}

void DocumentListBox::keyPressEvent(QKeyEvent *event) {
  if (OpensPopup(event)) {
    ShowPopup(KeyboardPopupPosition());
    event->accept();
    return;
  }
  const QKeySequence pressed = PressedKey(event);
  // The bound keys are tried before the Copy test below, so a command bound to the copy key still
  // runs.
  for (const KeyCommand &binding : commands_)
    if (binding.keys.contains(pressed)) {
      binding.command();
      event->accept();
      return;
    }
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
