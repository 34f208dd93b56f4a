/*
 * Lists the steam points of an editor's vehicle and lets the user place, lengthen or remove them.
 * The list items are empty: the delegate asks RowColumns for the texts while painting, so a change
 * to the vehicle needs a repaint and no refill. SelectedPoint turns the selected row into a point,
 * and editing and removing both start from it and end in Changed. Placement is different: the
 * dialog closes and hands over to the editor. editor_ may be null, so the methods test it or rely
 * on SelectedPoint having done so.
 */
#include "ui/dialogs/steam_form.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/steam.h"
#include "core/prompt/prompter.h"
#include "core/properties/steam_points.h"
#include "ui/common/designed_fonts.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace kwy {

namespace {

constexpr QSize ClientSize(217, 225);
constexpr int RowHeight = 16;
constexpr int FontPixels = 13;

// Draws a row of the steam list: its columns start where the column heads
// above the list start, relative to the first head.
class SteamRowDelegate : public QStyledItemDelegate {
public:
  // The form becomes the Qt parent and so deletes the delegate; setItemDelegate does not take
  // ownership.
  explicit SteamRowDelegate(TSteamForm &form) : QStyledItemDelegate(&form), form_(form) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    // The view uses one painter for many rows, so the pen and font set here must not leak into the
    // next.
    painter->save();
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter->setFont(option.font);
    const QStringList columns = form_.RowColumns(index.row());
    const QLabel *heads[] = {form_.Label1, form_.Label2, form_.Label3, form_.Label4};
    // A row without a point has just two columns, the number and a remark.
    for (qsizetype c = 0; c < columns.size() && c < 4; ++c) {
      // With heads placed at 10, 56, 96 and 144, the columns start at 2, 46, 86 and 134 within the
      // row.
      const int left = c == 0 ? 2 : heads[c]->x() - form_.Label1->x();
      QRect cell = option.rect;
      // Only the left edge moves: the cell reaches to the end of the row, so a long text such as
      // the remark runs on below the later heads.
      cell.setLeft(option.rect.left() + left);
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignTop, columns[c]);
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override {
    return {option.rect.width(), RowHeight};
  }

private:
  TSteamForm &form_;
};

} // namespace

TSteamForm::TSteamForm(const LangLookup &text, Prompter &prompter, QWidget *parent)
    : EditorDialog(ClientSize, parent), text_(text), prompter_(prompter) {
  setObjectName("SteamForm");

  setWindowTitle(text_(texts::steam::Caption, LangEntry::Consume));
  Label1 =
      PlaceLabel(this, "Label1", text_(texts::steam::NumberColumn, LangEntry::Consume), {10, 8});
  Label2 = PlaceLabel(this, "Label2", "X", {56, 8});
  Label3 = PlaceLabel(this, "Label3", "Y", {96, 8});
  Label4 =
      PlaceLabel(this, "Label4", text_(texts::steam::LengthColumn, LangEntry::Consume), {144, 8});

  SteamList = new QListWidget(this);
  SteamList->setObjectName("SteamList");
  SteamList->setAccessibleName("SteamList");
  SteamList->setGeometry(8, 24, 201, 86);
  SteamList->setFont(FixedPitchFont(FontPixels));
  SteamList->setUniformItemSizes(true);
  SteamList->setSelectionMode(QAbstractItemView::SingleSelection);
  SteamList->setItemDelegate(new SteamRowDelegate(*this));
  // One row for each possible point, used or not; the row number is the point's index, and the
  // rows are not added or removed later.
  for (int row = 0; row < MaxSteamPoints; ++row)
    SteamList->addItem(QString());

  bMove = PlaceButton(this, "bMove", text_(texts::steam::AddMove, LangEntry::Consume),
                      {8, 120, 201, 25});
  bEditLen = PlaceButton(this, "bEditLen", text_(texts::steam::EditLength, LangEntry::Consume),
                         {8, 152, 97, 25});
  bRemove = PlaceButton(this, "bRemove", text_(texts::steam::Remove, LangEntry::Consume),
                        {112, 152, 97, 25});
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(8, 184, 201, 2);
  CloseBtn = PlaceButton(this, "CloseBtn", text_(texts::message::Close, LangEntry::Consume),
                         {68, 192, 81, 25});
  CloseBtn->setDefault(true);

  connect(SteamList, &QListWidget::itemSelectionChanged, this, &TSteamForm::SteamListClick);
  connect(bMove, &QPushButton::clicked, this, &TSteamForm::bMoveClick);
  connect(bEditLen, &QPushButton::clicked, this, &TSteamForm::bEditLenClick);
  connect(bRemove, &QPushButton::clicked, this, &TSteamForm::bRemoveClick);
  connect(CloseBtn, &QPushButton::clicked, this, &TSteamForm::CloseBtnClick);
  SteamListClick();
}

// The vehicle may have changed while the dialog was hidden, so both the rows and the buttons are
// brought up to date.
void TSteamForm::showEvent(QShowEvent *event) {
  SteamList->viewport()->update();
  SteamListClick();
  QDialog::showEvent(event);
}

int TSteamForm::SelectedRow() const {
  const QList<QListWidgetItem *> selected = SteamList->selectedItems();
  return selected.isEmpty() ? -1 : SteamList->row(selected.front());
}

// Rows from SteamCount on are free: with two points, rows 0 and 1 are answered and row 2 gives -1.
// A result of 0 or more also guarantees that editor_ is set.
int TSteamForm::SelectedPoint() const {
  const int row = SelectedRow();
  return editor_ && row >= 0 && row < editor_->Vehicle().SteamCount ? row : -1;
}

QStringList TSteamForm::RowColumns(int row) const {
  QStringList columns{QString::number(row + 1) + u':'};
  if (editor_ && row < editor_->Vehicle().SteamCount) {
    // Stored as signed 16-bit numbers; the dialog shows them unsigned.
    const auto &steam = editor_->Vehicle().Steam;
    // Three numbers in a row belong to a point, the length last: row 2 reads 6, 7 and 8. A stored
    // -1 appears as 65535.
    for (int k = 0; k < 3; ++k)
      columns << QString::number(std::uint16_t(steam[std::size_t(3 * row + k)]));
  } else {
    columns << text_(texts::steam::NoPoint, LangEntry::Keep);
  }
  return columns;
}

void TSteamForm::SteamListClick() {
  const int n = editor_ ? editor_->Vehicle().SteamCount : 0;
  const int row = SelectedRow();
  bEditLen->setEnabled(row >= 0 && row < n);
  bRemove->setEnabled(row >= 0 && row < n);
  // A full list blocks placement only when no row is selected; with a selected row it stays
  // possible.
  bMove->setEnabled(editor_ && !(row < 0 && n >= MaxSteamPoints));
}

void TSteamForm::bMoveClick() {
  if (!editor_)
    return;
  SteamEditor &editor = *editor_;
  const PromptOwner owner(prompter_, this);
  const QString caption = text_(texts::message::InformationCaption, LangEntry::Keep);
  // Placement works on the normal layer. Any answer but Yes leaves the layer and the dialog as
  // they were.
  if (editor.Layer() != LayerNormal) {
    if (prompter_.Message(PromptIcon::Information, PromptButtons::YesNo, caption,
                          text_(texts::message::NormalLayerOnly, LangEntry::Keep)) !=
        PromptAnswer::Yes)
      return;
    editor.ShowNormalLayer();
  }
  prompter_.Message(PromptIcon::Information, PromptButtons::Ok, caption,
                    text_(texts::message::SteamPlacementHint, LangEntry::Keep));
  // The dialog and the placement never run at the same time: the editor
  // shows the dialog again when the click is made or placement is given up.
  close();
  editor.StartSteamPlacement();
}

void TSteamForm::bEditLenClick() {
  const int point = SelectedPoint();
  if (point < 0)
    return;
  TVehicle &vehicle = editor_->Vehicle();
  // Taken once before the loop, as a refused entry changes nothing in the vehicle.
  const int limit = SteamLengthLimit(vehicle, point);
  // A reference, so the assignment below writes into the vehicle itself; point 1 has its length at
  // index 5.
  std::int16_t &length = vehicle.Steam[std::size_t(3 * point + 2)];
  const PromptOwner owner(prompter_, this);
  // Asks until the entry is valid or the user cancels. After a refusal the box starts again from
  // the stored length, not from the refused text.
  for (;;) {
    InputTextRequest request;
    request.caption = text_(texts::message::SteamLengthCaption, LangEntry::Keep);
    request.prompt =
        FormatLangText(text_(texts::message::SteamLengthPrompt, LangEntry::Keep), limit);
    request.text = QString::number(std::uint16_t(length));
    const std::optional<QString> answer = prompter_.InputText(request);
    if (!answer)
      return;
    bool ok = false;
    const int value = answer->trimmed().toInt(&ok);
    // With a limit of 20, " 7 " is taken, while "0", "21", "abc" and an empty entry are refused;
    // toInt also clears ok for a number too large for an int.
    if (ok && value >= 1 && value <= limit) {
      length = std::int16_t(value);
      Changed();
      return;
    }
    prompter_.Error(
        text_(texts::message::ErrorCaption, LangEntry::Keep),
        FormatLangText(text_(texts::message::SteamLengthRefused, LangEntry::Keep), limit));
  }
}

void TSteamForm::bRemoveClick() {
  const int point = SelectedPoint();
  if (point < 0)
    return;
  RemoveSteamPoint(editor_->Vehicle(), point);
  Changed();
  // The selected row can stay the same while it turns from a point into a free row, and no
  // selection signal tells of that; the buttons are set by hand.
  SteamListClick();
}

// Expects editor_ to be set, which its callers know from SelectedPoint. To be called after the
// vehicle has been changed, so that the list and the views paint the new state.
void TSteamForm::Changed() {
  SteamList->viewport()->update();
  editor_->PaintAllViews();
  editor_->MarkModified();
}

void TSteamForm::CloseBtnClick() { close(); }

} // namespace kwy
