#pragma once

#include "ui/common/document_shell.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace kwy {

// The status bar's readout of what lies under the mouse. The mouse moves
// within a view far more often than a screen shows a new picture, and
// laying out and drawing a text costs ten times a move of the pen, so the
// readout shows a new text of such a move at most once a frame: the first
// change after a quiet frame at once, later ones at the end of the frame,
// the latest text always. The text of another view, or of the mouse leaving
// one, shows at once. And a label that fitted itself to each text would
// have the whole status bar laid out again and the panels beside it shift,
// so its size is fixed and only grows, to the widest text it has shown in
// its font.
class PointerReadout : public QLabel {
public:
  explicit PointerReadout(QWidget *parent = nullptr);

  void ShowText(const QString &text, PointerChange change);

protected:
  void changeEvent(QEvent *event) override;

private:
  void ShowPending();
  void FitHeight();

  QString pending_;
  QElapsedTimer sinceShown_;
  QTimer frameEnd_;
};

} // namespace kwy
