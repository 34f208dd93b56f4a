#pragma once

#include <QAbstractListModel>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

namespace kwy {

// The rows of a virtual list: only their number is kept; the text a row
// shows for the list's own use (keyboard search, accessibility) comes from a
// function, its picture from the list's owner-drawing delegate.
class ImportRowsModel : public QAbstractListModel {
  Q_OBJECT

public:
  ImportRowsModel(std::function<QString(int)> text, QObject *parent);

  void SetRowCount(int count);
  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;

private:
  std::function<QString(int)> text_;
  int count_ = 0;
};

// Draws every row through a function of the dialog, rows of a fixed height.
class ImportRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  using Draw = std::function<void(QPainter &, const QStyleOptionViewItem &, int row)>;
  ImportRowDelegate(Draw draw, int rowHeight, QObject *parent);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  Draw draw_;
  int rowHeight_;
};

// The dialog's progress line: one text at the top left in navy on the button
// face. Changes are painted at once, so that they show during the long reads
// that run inside an event handler.
class ImportStatusLine : public QWidget {
  Q_OBJECT

public:
  explicit ImportStatusLine(QWidget *parent);

  const QString &Text() const { return text_; }
  void SetText(const QString &text);
  // Every text shown since the last call, for tests.
  QStringList TakeShown();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString text_;
  QStringList shown_;
};

// A one-line label whose text may be longer than the label is wide: it is
// shown cut short with an ellipsis, and the whole text is the label's tooltip.
// text() stays the whole text.
class ElidedLabel : public QLabel {
  Q_OBJECT

public:
  explicit ElidedLabel(QWidget *parent);

  // The text as the label shows it.
  QString ShownText() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool event(QEvent *event) override;
};

} // namespace kwy
