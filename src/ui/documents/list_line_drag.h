#pragma once

#include <QMimeData>
#include <QPointer>

namespace kwy {

class DocumentListBox;

// What a line dragged out of a document window's list carries: the list and
// the line. It never leaves the program; other programs see no format.
class ListLineDrag : public QMimeData {
  Q_OBJECT

public:
  ListLineDrag(DocumentListBox *source, int line) : source_(source), line_(line) {}

  // Null once the list is gone.
  DocumentListBox *Source() const { return source_; }
  int Line() const { return line_; }

private:
  QPointer<DocumentListBox> source_;
  int line_;
};

} // namespace kwy
