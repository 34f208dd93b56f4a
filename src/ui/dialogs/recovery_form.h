#pragma once

#include "core/prompt/prompter.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kwy {

// The restore dialog at the start: the recovery copies that ended runs left,
// one line each (document, folder, time of the copy, note), with Restore,
// Discard and Later. Every copy that can be restored starts chosen; one that
// cannot is listed with the reason and can only be discarded. Closing the
// dialog is Later. The Qt prompter shows it.
class TRecoveryForm : public QDialog {
  Q_OBJECT

public:
  TRecoveryForm(const RecoveryRequest &request, QWidget *parent = nullptr);

  // What the user chose, once the dialog has closed.
  RecoveryChoice Choice() const { return choice_; }

  QLabel *IntroLabel = nullptr;
  QTreeWidget *RecoveryList = nullptr;
  QPushButton *bRestore = nullptr;
  QPushButton *bDiscard = nullptr;
  QPushButton *bLater = nullptr;

  void bRestoreClick();
  void bDiscardClick();
  void bLaterClick();

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Over the middle of the window it belongs to, within its screen.
  void CenterOnParent();
  std::vector<int> ChosenLines() const;
  void RecoveryListChange();
  void Finish(RecoveryAction action);

  std::vector<bool> restorable_;
  RecoveryChoice choice_;
};

} // namespace kwy
