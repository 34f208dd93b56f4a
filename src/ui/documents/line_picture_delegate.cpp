/*
 * Draws a list row in two passes: the style paints the row without its text, then the picture and
 * the text go into columns of their own. The column width and picture height that the owner sets
 * feed both paint and sizeHint, so row sizes and drawing agree. The setters only store these
 * numbers and ask for no new layout or repaint.
 */
#include "ui/documents/line_picture_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kwy {

namespace {

const QStyle *StyleOf(const QStyleOptionViewItem &option) {
  return option.widget ? option.widget->style() : QApplication::style();
}

// The margin the style keeps on each side of an item's text.
int TextMargin(const QStyleOptionViewItem &option) {
  return StyleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

} // namespace

LinePictureDelegate::LinePictureDelegate(PicturePlace place, QObject *parent)
    : QStyledItemDelegate(parent), place_(place) {}

int LinePictureDelegate::TextWidth(const QStyleOptionViewItem &option, const QString &text) {
  // The text is laid out in fractions of a pixel: its width rounded up, so
  // that it is never elided.
  const qreal advance = QFontMetricsF(option.font).horizontalAdvance(text);
  // With an advance of 40.2 and a margin of 3 this gives 41 + 1 + 6 = 48; paint takes the two
  // margins off again and has 42 pixels for the text.
  return int(std::ceil(advance)) + 1 + 2 * TextMargin(option);
}

void LinePictureDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QStyle *style = StyleOf(item);
  const QString text = item.text;
  // Without its text the style paints only the rest of the row; otherwise the text would appear
  // twice, once under the picture.
  item.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

  const QRect inside = item.rect.adjusted(Margin, Margin, -Margin, -Margin);
  QRect pictureRect = inside;
  QRect textRect = item.rect;
  if (place_ == PicturePlace::BeforeText) {
    pictureRect.setWidth(column_);
    textRect.setLeft(inside.left() + column_ + Spacing);
  } else {
    // In a row starting at 0 with a column of 50, the text has pixels 0 to 49 and the picture
    // starts at 56.
    textRect.setWidth(column_);
    pictureRect.setLeft(item.rect.left() + column_ + Spacing);
  }
  const QImage picture = index.data(LinePictureRole).value<QImage>();
  if (!picture.isNull()) {
    // The clip cuts a picture that is too large for its place, and restore keeps it from cutting
    // the text.
    painter->save();
    painter->setClipRect(pictureRect.intersected(inside));
    // Standing on the row's bottom margin, as on a rail line.
    painter->drawImage(QPoint(pictureRect.left(), inside.bottom() + 1 - picture.height()), picture);
    painter->restore();
  }

  // The style no longer colours the text, so its palette group is chosen here; a disabled row
  // counts as disabled even in an active window.
  const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                           : QPalette::Inactive;
  const QPalette::ColorRole role =
      item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
  const int margin = TextMargin(item);
  const QRect textArea = textRect.adjusted(margin, 0, -margin, 0);
  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(group, role));
  painter->drawText(textArea, int(item.displayAlignment),
                    item.fontMetrics.elidedText(text, item.textElideMode, textArea.width()));
  painter->restore();
}

QSize LinePictureDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  const QSize text = QStyledItemDelegate::sizeHint(option, index);
  const int height = std::max(text.height(), pictureHeight_ + 2 * Margin);
  if (place_ == PicturePlace::BeforeText)
    return {Margin + column_ + Spacing + text.width(), height};
  // The train runs on as far as the line shows it: only the texts count.
  return {column_, height};
}

} // namespace kwy
