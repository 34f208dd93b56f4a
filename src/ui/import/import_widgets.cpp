/*
 * Keeps the dialog's lists virtual: the model stores just a row count and asks a callback for
 * text, while the delegate hands each row's painting to another callback, so the row data stays
 * with whoever supplied them. The status line records its texts and paints synchronously. The
 * elided label works out its shortened text from the current width, and painting and the tooltip
 * decision both use that result.
 */
#include "ui/import/import_widgets.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace kwy {

ImportRowsModel::ImportRowsModel(std::function<QString(int)> text, QObject *parent)
    : QAbstractListModel(parent), text_(std::move(text)) {}

// The full reset is needed even for an unchanged count, because the rows behind it may be
// different; views lose their selection and current row with it.
void ImportRowsModel::SetRowCount(int count) {
  beginResetModel();
  count_ = count;
  endResetModel();
}

int ImportRowsModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : count_;
}

QVariant ImportRowsModel::data(const QModelIndex &index, int role) const {
  // Views also ask for fonts, colours and the like; these get an empty value, and text_ is called
  // only with a row below the current count.
  if (!index.isValid() || index.row() >= count_ || role != Qt::DisplayRole)
    return {};
  return text_(index.row());
}

ImportRowDelegate::ImportRowDelegate(Draw draw, int rowHeight, QObject *parent)
    : QStyledItemDelegate(parent), draw_(std::move(draw)), rowHeight_(rowHeight) {}

void ImportRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const {
  // A view paints its rows with one painter, so a pen, font or clip left by draw_ would carry over
  // to the next row.
  painter->save();
  draw_(*painter, option, index.row());
  painter->restore();
}

QSize ImportRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
  return {option.rect.width(), rowHeight_};
}

ImportStatusLine::ImportStatusLine(QWidget *parent) : QWidget(parent) {}

void ImportStatusLine::SetText(const QString &text) {
  text_ = text;
  shown_ << text;
  // update() would wait for the event loop, which stands still during a long read.
  repaint();
}

QStringList ImportStatusLine::TakeShown() { return std::exchange(shown_, {}); }

void ImportStatusLine::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QColor face = palette().color(QPalette::Button);
  painter.fillRect(rect(), face);
  if (text_.isEmpty())
    return;
  painter.setPen(QColor(0, 0, 0x80)); // navy
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, text_);
}

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent) {}

QString ElidedLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(),
                        int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent *event) {
  if (event->type() != QEvent::ToolTip)
    return QLabel::event(event);
  // Equal strings mean nothing was cut: a tooltip still open is closed, and the ignored event may
  // pass on to the parent.
  if (ShownText() == text()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
  return true;
}

} // namespace kwy
