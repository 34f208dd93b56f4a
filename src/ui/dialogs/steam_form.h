#pragma once

#include "ui/common/lang_lookup.h"
#include "ui/dialogs/dialog_editors.h"
#include "ui/dialogs/editor_dialog.h"

#include <QStringList>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace kwy {

class Prompter;

// The steam points dialog: lists the three steam slots of an editor's
// vehicle and adds or moves a point (by a click into the editor's left side
// view), changes a point's length or removes it. Made once at start-up and
// hidden; the editor shows it modally, and again when placement ends.
class TSteamForm : public EditorDialog<SteamEditor> {
  Q_OBJECT

public:
  // Takes its texts once, consuming them.
  TSteamForm(const LangLookup &text, Prompter &prompter, QWidget *parent = nullptr);

  // The selected row (= slot) of the list, or -1. The editor's placement
  // click moves the point of this slot when it holds one.
  int SelectedRow() const;
  // The texts a row shows in its columns: "1:" and then x, y and length of a
  // point, or the text for an empty slot.
  QStringList RowColumns(int row) const;

  void SteamListClick();
  void bMoveClick();
  void bEditLenClick();
  void bRemoveClick();
  void CloseBtnClick();

  QLabel *Label1 = nullptr;
  QLabel *Label2 = nullptr;
  QLabel *Label3 = nullptr;
  QLabel *Label4 = nullptr;
  QListWidget *SteamList = nullptr;
  QPushButton *bMove = nullptr;
  QPushButton *bEditLen = nullptr;
  QPushButton *bRemove = nullptr;
  QFrame *Bevel1 = nullptr;
  QPushButton *CloseBtn = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  // The point of the selected row, or -1 when the row shows no point.
  int SelectedPoint() const;
  void Changed();

  LangLookup text_;
  Prompter &prompter_;
};

} // namespace kwy
