#pragma once

#include <QListWidget>

class QMenu;

namespace kwy {

// The list of a file or fleet window: one line per fleet or vehicle, at most
// one selected. A left click below the last line clears the selection, so
// that New and Paste then append at the end.
class DocumentListBox : public QListWidget {
  Q_OBJECT

public:
  explicit DocumentListBox(QWidget *parent = nullptr);

  // The selected line, or -1.
  int SelectedIndex() const;
  void SelectIndex(int index);
  // Shows `menu` where the list is right-clicked.
  void SetPopupMenu(QMenu *menu);

protected:
  void mousePressEvent(QMouseEvent *event) override;
};

} // namespace kwy
