#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kwy {

// The one-line text prompt: a prompt that wraps, an edit box with a length
// limit, OK (Enter) and a Cancel button whose caption the caller chooses. It
// has no stored design; its proportions come from dialog units of its font.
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

// Runs the prompt modally. True when it ended with OK; `value` then holds the
// edited text (possibly empty) and is left alone otherwise. A maxLength of 0
// or less sets no limit.
bool InputTextDialog(QWidget *parent, const QString &caption, const QString &prompt, QString &value,
                     int maxLength, const QString &cancelCaption);

} // namespace kwy
