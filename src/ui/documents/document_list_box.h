#pragma once

#include "ui/documents/line_picture_delegate.h"

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QListWidget>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;

namespace kwy {

// The list of a file or fleet window: one line per fleet or vehicle, at most
// one selected. A left click below the last line clears the selection, so
// that New and Paste then append at the end. The keys of the window's
// commands act on the list's lines; the list never puts its lines on the
// clipboard as text, which would take the place of a copied record there. A
// line dragged and dropped within the list, or into another list that lets
// it in, is reported (LineDropped); the list itself moves or copies nothing,
// its window's command does. It may show a picture beside each line's text
// (ShowPictures); without pictures its lines are drawn as designed.
class DocumentListBox : public QListWidget {
  Q_OBJECT

public:
  // One line: its text and the record it shows, by which the selection is
  // kept when the lines are set again, and its picture while pictures are
  // shown.
  struct Line {
    QString text;
    const void *record = nullptr;
    QImage picture = {};
  };

  explicit DocumentListBox(QWidget *parent = nullptr);

  // The selected line, or -1.
  int SelectedIndex() const;
  // Selects a line; -1 selects none (SelectNone).
  void SelectIndex(int index);
  // No line selected, none current: New and Paste append at the end.
  void SelectNone();
  // Sets every line; the line of the record that was selected stays
  // selected, and without it none is: after a removal a Ctrl+C copies
  // nothing over what a Cut put on the clipboard, and Paste appends at the
  // end.
  void SetLines(const QList<Line> &lines);
  // Pictures beside the lines' texts, in rows tall enough for pictures
  // `height` pixels high; a height of 0 shows none, the lines as designed.
  void ShowPictures(PicturePlace place, int height);
  bool ShowsPictures() const { return itemDelegate() == pictures_; }
  // The picture of line `line`, shown while pictures are.
  void SetPicture(int line, const QImage &picture);
  // Shows `menu` where the list is right-clicked, and for the Menu key and
  // Shift+F10 at the selected line (at the top without one).
  void SetPopupMenu(QMenu *menu);
  // Runs `command` when one of `keys` is pressed in the list (Enter stands
  // for both Enter keys); the menus show the keys beside `item`.
  void AddKeyCommand(QAction *item, const QList<QKeySequence> &keys, std::function<void()> command);
  // Where the popup opens for the keyboard, on the screen.
  QPoint KeyboardPopupPosition() const;
  // How a line dragged from another list drops here: moved, copied, or not
  // at all (Qt::IgnoreAction); without a check only this list's own lines
  // drop, moved.
  void AcceptLinesFrom(std::function<Qt::DropAction(const DocumentListBox &source)> check);

  // The line a drop at `pos` (viewport coordinates) goes before: the line
  // under it, or the next one for the lower half of a line; below the last
  // line, the end.
  int DropBefore(QPoint pos) const;
  // The line a drop would go before while a line is dragged over the list, or -1.
  int DropIndicator() const { return dropBefore_; }

signals:
  // Line `line` of `source` was dropped before line `before` of this list
  // (its count: at the end).
  void LineDropped(DocumentListBox *source, int line, int before);
  // A line of another list came over this one and may not drop here.
  void LineRefused(DocumentListBox *source);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dragLeaveEvent(QDragLeaveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  struct KeyCommand {
    QList<QKeySequence> keys;
    std::function<void()> command;
  };

  void ShowPopup(const QPoint &position);
  // The list a drag comes from and how its line drops here; null and
  // IgnoreAction when it may not.
  std::pair<DocumentListBox *, Qt::DropAction> AcceptedSource(const QMimeData *data) const;
  void ShowDropIndicator(int before);
  // The column the pictures' delegate keeps for the pictures or the texts,
  // after they changed.
  void FitPictureColumn();

  QPointer<QMenu> popup_;
  QList<KeyCommand> commands_;
  std::function<Qt::DropAction(const DocumentListBox &)> acceptsFrom_;
  int dropBefore_ = -1;
  // The delegate the list was made with, and the one of the pictures while
  // they are shown.
  QAbstractItemDelegate *designed_ = nullptr;
  LinePictureDelegate *pictures_ = nullptr;
};

} // namespace kwy
