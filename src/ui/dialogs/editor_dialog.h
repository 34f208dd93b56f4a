#pragma once

#include <QDialog>
#include <QEvent>
#include <QMetaObject>

class QLabel;
class QPushButton;

namespace kwy {

// A fixed-size dialog of the vehicle editor (steam points, move views): made
// once at start-up and hidden, shown modally and on top of the other windows
// for one editor at a time, which it works on until it is shown again.
template <typename Editor> class EditorDialog : public QDialog {
public:
  void ShowFor(Editor &editor) {
    editor_ = &editor;
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
  }
  // Called by an editor that goes away: the dialog forgets it and hides.
  void DetachEditor(const Editor &editor) {
    if (editor_ != &editor)
      return;
    editor_ = nullptr;
    hide();
  }
  Editor *EditorForm() const { return editor_; }

protected:
  // A title and a close button only: the size is fixed, and a dialog its
  // editor waits on has nothing to minimise to.
  EditorDialog(QSize clientSize, QWidget *parent)
      : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                            Qt::MSWindowsFixedSizeDialogHint) {
    setFixedSize(clientSize);
  }

  // Some window managers offer minimise and maximise on every window,
  // whatever it asks for; a minimised modal dialog would leave the program
  // blocked with nothing to click, so the dialog comes straight back.
  void changeEvent(QEvent *event) override {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
      QMetaObject::invokeMethod(
          this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
          Qt::QueuedConnection);
  }

  Editor *editor_ = nullptr;
};

// Controls of these dialogs, placed at their designed positions.
QLabel *PlaceLabel(QWidget *parent, const char *name, const QString &text, QPoint pos);
QPushButton *PlaceButton(QWidget *parent, const char *name, const QString &text, QRect place);

} // namespace kwy
