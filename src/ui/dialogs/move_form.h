#pragma once

#include "ui/common/lang_lookup.h"
#include "ui/dialogs/dialog_editors.h"
#include "ui/dialogs/editor_dialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kwy {

class Prompter;

// The move dialog: shifts the pictures of the front and rear views of the
// layer an editor shows up or down by a number of rows, carrying rows across
// the joint with the roof views, and changes the front height by as much.
// Made once at start-up and hidden; its edits and direction keep their values
// between openings.
class TMoveForm : public EditorDialog<MoveEditor> {
  Q_OBJECT

public:
  // Takes its texts once, consuming them.
  TMoveForm(const LangLookup &text, Prompter &prompter, QWidget *parent = nullptr);

  void MoveEditChange();
  void MoveBtnClick();
  void CloseBtnClick();

  QLabel *Label1 = nullptr;
  QLineEdit *MoveEdit = nullptr;
  QLabel *Label2 = nullptr;
  QLabel *Label3 = nullptr;
  QLineEdit *RoofEdit = nullptr;
  QLabel *Label4 = nullptr;
  QFrame *DirectionFrame = nullptr;
  QRadioButton *UpCheck = nullptr;
  QRadioButton *DownCheck = nullptr;
  QFrame *Bevel1 = nullptr;
  QPushButton *MoveBtn = nullptr;
  QPushButton *CloseBtn = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  LangLookup text_;
  Prompter &prompter_;
};

} // namespace kwy
