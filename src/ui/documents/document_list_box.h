#pragma once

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
// clipboard as text, which would take the place of a copied record there.
class DocumentListBox : public QListWidget {
  Q_OBJECT

public:
  explicit DocumentListBox(QWidget *parent = nullptr);

  // The selected line, or -1.
  int SelectedIndex() const;
  void SelectIndex(int index);
  // Removes a line. No line is selected then, as after a click below the
  // last: a Ctrl+C that follows copies nothing over what a Cut put on the
  // clipboard, and Paste appends at the end.
  void RemoveLine(int index);
  // Shows `menu` where the list is right-clicked, and for the Menu key and
  // Shift+F10 at the selected line (at the top without one).
  void SetPopupMenu(QMenu *menu);
  // Runs `command` when one of `keys` is pressed in the list (Enter stands
  // for both Enter keys); the menus show the keys beside `item`.
  void AddKeyCommand(QAction *item, const QList<QKeySequence> &keys, std::function<void()> command);
  // Where the popup opens for the keyboard, on the screen.
  QPoint KeyboardPopupPosition() const;

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  struct KeyCommand {
    QList<QKeySequence> keys;
    std::function<void()> command;
  };

  void ShowPopup(const QPoint &position);

  QPointer<QMenu> popup_;
  QList<KeyCommand> commands_;
};

} // namespace kwy
