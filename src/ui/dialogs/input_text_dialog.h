#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kwy {

// The one-line text prompt: a prompt that wraps, an edit box with a length
// limit (none for 0 or less), OK (Enter) and a Cancel button whose caption the
// caller chooses. It has no stored design; its proportions come from dialog
// units of its font. The Qt prompter shows it for every text request.
class TInputTextDialog : public QDialog {
  Q_OBJECT

public:
  TInputTextDialog(const QString &caption, const QString &prompt, const QString &value,
                   int maxLength, const QString &cancelCaption, QWidget *parent = nullptr);

  QString Value() const;

  QLabel *PromptLabel = nullptr;
  QLineEdit *Edit = nullptr;
  QPushButton *OkButton = nullptr;
  QPushButton *CancelButton = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void Layout();
};

} // namespace kwy
