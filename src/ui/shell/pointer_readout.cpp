/*
 * Limits how often the label changes: ShowText stores the newest text, and ShowPending puts it up,
 * either directly or when the single-shot timer fires.
 */
#include "ui/shell/pointer_readout.h"

#include <QEvent>

namespace kwy {

namespace {

constexpr int FrameMs = 16; // a frame at 60 Hz

} // namespace

PointerReadout::PointerReadout(QWidget *parent) : QLabel(parent) {
  setObjectName("PointerPanel");
  setFixedWidth(0);
  FitHeight();
  frameEnd_.setSingleShot(true);
  connect(&frameEnd_, &QTimer::timeout, this, &PointerReadout::ShowPending);
}

void PointerReadout::ShowText(const QString &text, PointerChange change) {
  pending_ = text;
  if (change == PointerChange::OtherView) {
    frameEnd_.stop();
    ShowPending();
    return;
  }
  if (frameEnd_.isActive())
    return;
  // Before any text was shown a full frame counts as passed, so the first one appears at once; 5
  // ms after a text, the timer waits the other 11.
  const qint64 elapsed = sinceShown_.isValid() ? sinceShown_.elapsed() : FrameMs;
  if (elapsed >= FrameMs)
    ShowPending();
  else
    frameEnd_.start(int(FrameMs - elapsed));
}

void PointerReadout::ShowPending() {
  // The clock restarts even when the text is unchanged, so a repeated text also opens a new frame.
  sinceShown_.start();
  if (pending_ == text())
    return;
  setText(pending_);
  const int wanted = sizeHint().width();
  if (wanted > width())
    setFixedWidth(wanted);
}

void PointerReadout::changeEvent(QEvent *event) {
  QLabel::changeEvent(event);
  if (event->type() != QEvent::FontChange)
    return;
  // Widths measured in another font mean nothing now.
  FitHeight();
  setFixedWidth(text().isEmpty() ? 0 : sizeHint().width());
}

void PointerReadout::FitHeight() {
  const QMargins margins = contentsMargins();
  setFixedHeight(fontMetrics().height() + margins.top() + margins.bottom() + 2 * margin());
}

} // namespace kwy
