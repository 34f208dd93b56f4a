/*
 * Builds the move dialog and carries out its move on the vehicle of the editor it is attached to.
 * Edits of the row count and clicks on a direction re-evaluate whether the Move button is enabled,
 * as does each showing. A click on Move checks the inputs again, then the roof part, and only then
 * shifts the pictures, hands the new front height to the editor, repaints and marks the document
 * modified. Without an editor the button stays disabled and a click does nothing.
 */
#include "ui/dialogs/move_form.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/move.h"
#include "core/prompt/prompter.h"
#include "core/properties/move_views.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <optional>

namespace kwy {

namespace {

constexpr QSize ClientSize(249, 139);

// A whole decimal number, or nothing ("", "1.", "." are none).
std::optional<int> WholeNumber(const QString &text) {
  // The validator lets "1." or an overlong run of digits through; toInt refuses both, so they end
  // as no number and not as a wrong value.
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok)
    return std::nullopt;
  return value;
}

// Only digits and "." can be typed; editing keys such as backspace are not
// characters and stay free.
QLineEdit *MakeEdit(QWidget *parent, const char *name, const QString &text, QRect place) {
  auto *edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setGeometry(place);
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit));
  return edit;
}

// Both radio buttons share one parent, so Qt keeps them exclusive and the state of one tells the
// direction.
MoveDirection Direction(const QRadioButton &upCheck) {
  return upCheck.isChecked() ? MoveDirection::Up : MoveDirection::Down;
}

} // namespace

TMoveForm::TMoveForm(const LangLookup &text, Prompter &prompter, QWidget *parent)
    : EditorDialog(ClientSize, parent), text_(text), prompter_(prompter) {
  setObjectName("MoveForm");

  setWindowTitle(text_(texts::move::Caption, LangEntry::Consume));
  Label1 = PlaceLabel(this, "Label1", text_(texts::move::MoveBy, LangEntry::Consume), {8, 4});
  MoveEdit = MakeEdit(this, "MoveEdit", "1", {8, 20, 49, 21});
  Label2 = PlaceLabel(this, "Label2", text_(texts::move::Pixels, LangEntry::Consume), {64, 24});
  Label3 = PlaceLabel(this, "Label3", text_(texts::move::RoofPart, LangEntry::Consume), {8, 52});
  RoofEdit = MakeEdit(this, "RoofEdit", "0", {8, 68, 49, 21});
  // The text for Pixels was consumed for Label2, so it is copied from there and not looked up
  // twice.
  Label4 = PlaceLabel(this, "Label4", Label2->text(), {64, 72});

  DirectionFrame = new QFrame(this);
  DirectionFrame->setObjectName("DirectionFrame");
  DirectionFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  DirectionFrame->setGeometry(144, 5, 97, 49);
  UpCheck = new QRadioButton(text_(texts::move::Up, LangEntry::Consume), this);
  UpCheck->setObjectName("UpCheck");
  UpCheck->setGeometry(153, 14, 81, 17);
  DownCheck = new QRadioButton(text_(texts::move::Down, LangEntry::Consume), this);
  DownCheck->setObjectName("DownCheck");
  DownCheck->setGeometry(153, 30, 81, 17);
  DownCheck->setChecked(true);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(8, 97, 234, 2);

  MoveBtn =
      PlaceButton(this, "MoveBtn", text_(texts::move::Move, LangEntry::Consume), {7, 107, 126, 25});
  MoveBtn->setDefault(true);
  // The steam dialog, made next, takes this text for good.
  CloseBtn = PlaceButton(this, "CloseBtn", text_(texts::message::Close, LangEntry::Keep),
                         {160, 107, 81, 25});

  // RoofEdit is not connected: its value does not affect the button and is checked only when Move
  // is clicked.
  connect(MoveEdit, &QLineEdit::textChanged, this, &TMoveForm::MoveEditChange);
  connect(UpCheck, &QRadioButton::clicked, this, &TMoveForm::MoveEditChange);
  connect(DownCheck, &QRadioButton::clicked, this, &TMoveForm::MoveEditChange);
  connect(MoveBtn, &QPushButton::clicked, this, &TMoveForm::MoveBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &TMoveForm::CloseBtnClick);
  // No editor is attached yet, so this first call leaves the Move button disabled.
  MoveEditChange();
}

void TMoveForm::showEvent(QShowEvent *event) {
  // The editor's layer or front height may have changed since the last time.
  MoveEditChange();
  QDialog::showEvent(event);
}

void TMoveForm::MoveEditChange() {
  // An empty or unreadable count is taken as 0 and left to MoveAllowed to judge, here and in
  // MoveBtnClick alike.
  const int n = WholeNumber(MoveEdit->text()).value_or(0);
  MoveBtn->setEnabled(editor_ &&
                      MoveAllowed(editor_->Vehicle(), editor_->Layer(), n, Direction(*UpCheck)));
}

void TMoveForm::MoveBtnClick() {
  if (!editor_)
    return;
  TVehicle &vehicle = editor_->Vehicle();
  const int layer = editor_->Layer();
  const int n = WholeNumber(MoveEdit->text()).value_or(0);
  const MoveDirection direction = Direction(*UpCheck);
  if (!MoveAllowed(vehicle, layer, n, direction)) {
    MoveEditChange();
    return;
  }
  // The roof part must stay inside the roof's used rows, or the move would
  // reach before the start of the roof buffer; the refusal says which limit
  // was passed.
  const std::optional<int> p = WholeNumber(RoofEdit->text());
  if (!p || !RoofPartAllowed(vehicle, layer, n, *p)) {
    const int rows = RoofRows(vehicle, layer);
    const auto say = [this](int number, const QList<QVariant> &args) {
      // While this object lives, the dialog is the prompter's owner, so the error box opens over
      // it and not over the main window.
      const PromptOwner owner(prompter_, this);
      prompter_.Error(text_(texts::message::ErrorCaption, LangEntry::Keep),
                      FormatLangText(text_(number, LangEntry::Keep), args));
    };
    if (!p)
      say(texts::move::RoofPartNoNumber, {});
    else if (n > rows)
      say(texts::move::MoveBeyondRoof, {n, rows});
    else
      say(texts::move::RoofPartRange, {*p, n, rows, rows - n});
    return;
  }
  // The pictures are shifted first, since that call returns the height to set; the repaint follows
  // once both are in place.
  editor_->SetFrontHeight(MoveFrontRearViews(vehicle, layer, n, *p, direction));
  editor_->PaintAllViews();
  editor_->MarkModified();
  // The move changed the front height, so the same count may no longer be allowed for another
  // click.
  MoveEditChange();
}

void TMoveForm::CloseBtnClick() { close(); }

} // namespace kwy
