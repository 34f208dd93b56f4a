#pragma once

#include <QImage>
#include <QStyledItemDelegate>

namespace kwy {

// The item data a list line keeps its picture in, a QImage.
inline constexpr int LinePictureRole = Qt::UserRole + 1;

// Where a line's picture stands: before its text, in a column as wide as the
// widest picture (a vehicle in the fleet window), or after it, beyond a
// column as wide as the widest text and as far as the line shows it (a
// fleet's train in the file window).
enum class PicturePlace { BeforeText, AfterText };

// Paints the lines of a list that shows pictures: the row as the style paints
// an item (background, selection, focus), the picture standing on the row's
// bottom margin, and the text. It paints and measures only; the list keeps
// its keyboard and mouse rules.
class LinePictureDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  LinePictureDelegate(PicturePlace place, QObject *parent);

  PicturePlace Place() const { return place_; }
  // Rows tall enough for pictures this many pixels high.
  void SetPictureHeight(int height) { pictureHeight_ = height; }
  // The column before the other part: the pictures' before the text, the
  // texts' before the pictures.
  void SetColumn(int width) { column_ = width; }
  int Column() const { return column_; }

  // The room a text takes in a line beside its margins.
  static int TextWidth(const QStyleOptionViewItem &option, const QString &text);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  // Between the row's edge and the picture, and between picture and text.
  static constexpr int Margin = 1;
  static constexpr int Spacing = 6;

private:
  PicturePlace place_;
  int pictureHeight_ = 0;
  int column_ = 0;
};

} // namespace kwy
