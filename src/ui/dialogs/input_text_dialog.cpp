/*
 * Asks for one line of text in a dialog sized by its font. The constructor fills the controls and
 * then calls Layout, which stacks them downwards, each placed from the bottom edge of the one
 * above, and fixes the window size. Value returns the edit box's text after OK and Cancel alike,
 * so a caller has to look at the dialog's result too.
 */
#include "ui/dialogs/input_text_dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace kwy {

namespace {

// a * b / c rounded to the nearest integer, for the positive sizes here.
int MulDiv(int a, int b, int c) { return (a * b + c / 2) / c; }

struct DialogUnits {
  int cx; // average width of a letter
  int cy; // height of a line
};

DialogUnits UnitsOf(const QFont &font) {
  const QFontMetrics metrics(font);
  // 52 letters, averaged with the fraction dropped: a run 370 pixels wide gives 7.
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return {metrics.horizontalAdvance(letters) / 52, metrics.height()};
}

// Pixels between the prompt and the edit box, the edit box and the buttons,
// and the buttons and the bottom edge.
constexpr int PromptGap = 5;
constexpr int ButtonGap = 15;
constexpr int BottomMargin = 13;

} // namespace

TInputTextDialog::TInputTextDialog(const QString &caption, const QString &prompt,
                                   const QString &value, int maxLength,
                                   const QString &cancelCaption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(caption);
  PromptLabel = new QLabel(prompt, this);
  PromptLabel->setObjectName("Prompt");
  PromptLabel->setWordWrap(true);
  PromptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Edit = new QLineEdit(this);
  Edit->setObjectName("Edit");
  // The limit comes before the text, so a starting value that is too long is cut as well.
  if (maxLength > 0)
    Edit->setMaxLength(maxLength);
  Edit->setText(value);
  Edit->selectAll();
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  CancelButton = new QPushButton(cancelCaption, this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setAutoDefault(false);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Layout measures the prompt's text and the edit box's size hint, so the controls must exist and
  // be filled by now.
  Layout();
  Edit->setFocus();
}

QString TInputTextDialog::Value() const { return Edit->text(); }

void TInputTextDialog::Layout() {
  const DialogUnits u = UnitsOf(font());
  // Horizontal units are quarters of cx, vertical ones eighths of cy. With cx = 7 the left margin
  // is (8 * 7 + 2) / 4 = 14 pixels and the width below is 287.
  const int left = MulDiv(8, u.cx, 4);
  const int width = MulDiv(164, u.cx, 4);

  // Only the width limits the wrapping; the large height just leaves room for as many lines as the
  // prompt needs.
  const QRect promptRect = QFontMetrics(PromptLabel->font())
                               .boundingRect(QRect(0, 0, width, 100000),
                                             Qt::TextWordWrap | Qt::AlignLeft, PromptLabel->text());
  PromptLabel->setGeometry(left, MulDiv(8, u.cy, 8), width, promptRect.height());

  const int editTop = PromptLabel->y() + PromptLabel->height() + PromptGap;
  Edit->setGeometry(left, editTop, width, Edit->sizeHint().height());

  const int buttonTop = Edit->y() + Edit->height() + ButtonGap;
  const int buttonWidth = MulDiv(50, u.cx, 4);
  const int buttonHeight = MulDiv(14, u.cy, 8);
  OkButton->setGeometry(MulDiv(38, u.cx, 4), buttonTop, buttonWidth, buttonHeight);
  CancelButton->setGeometry(MulDiv(92, u.cx, 4), buttonTop, buttonWidth, buttonHeight);

  // 180 units are the 164 of the controls with a margin of 8 on either side.
  setFixedSize(MulDiv(180, u.cx, 4), buttonTop + buttonHeight + BottomMargin);
}

void TInputTextDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (const QScreen *screen = this->screen()) {
    // The frame includes the title bar, so the whole window is centred, not just its client area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

} // namespace kwy
