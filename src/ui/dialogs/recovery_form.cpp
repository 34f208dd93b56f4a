/*
 * Shows recovery copies as rows of a list and turns the selected rows and the button pressed into
 * a RecoveryChoice. The constructor adds the rows in the order of the request, so a row's index
 * serves as the index into restorable_ and as the line number in the choice. Each selection change
 * sets the buttons anew, and a button click ends in Finish, which stores the choice before it
 * closes the dialog. Placement runs beside this: the dialog centres itself when shown and again
 * while its parent's window moves or changes size.
 */
#include "ui/dialogs/recovery_form.h"

#include "ui/dialogs/qt_prompter.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kwy {

namespace {

// The order must match the initializer list of the rows in the constructor and the headings in
// request.columns.
enum Column { DocumentColumn, FolderColumn, TimeColumn, NoteColumn, ColumnCount };

// Room for a few lines without scrolling, in lines of the list's font.
constexpr int ShownLines = 6;
// The widest the dialog grows for long paths, as a share of the screen.
constexpr double MaxScreenShare = 0.8;

} // namespace

TRecoveryForm::TRecoveryForm(const RecoveryRequest &request, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("RecoveryForm");
  setWindowTitle(request.caption);

  IntroLabel = new QLabel(QtPrompter::BoxText(request.intro), this);
  IntroLabel->setObjectName("IntroLabel");
  IntroLabel->setWordWrap(true);

  RecoveryList = new QTreeWidget(this);
  RecoveryList->setObjectName("RecoveryList");
  RecoveryList->setAccessibleName(request.caption);
  RecoveryList->setRootIsDecorated(false);
  RecoveryList->setUniformRowHeights(true);
  RecoveryList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  RecoveryList->setColumnCount(ColumnCount);
  RecoveryList->setHeaderLabels(request.columns);
  RecoveryList->header()->setStretchLastSection(true);
  // A copy that cannot be restored reads as such.
  const QBrush refused = palette().brush(QPalette::Disabled, QPalette::Text);
  for (const RecoveryCopyLine &line : request.lines) {
    auto *item = new QTreeWidgetItem(
        RecoveryList, {line.document, line.folder, line.time, QtPrompter::BoxText(line.note)});
    // Read back from the item, so that the tool tip has the converted line breaks too.
    item->setToolTip(NoteColumn, item->text(NoteColumn));
    item->setToolTip(FolderColumn, line.folder);
    if (!line.restorable)
      for (int column = 0; column < ColumnCount; ++column)
        item->setForeground(column, refused);
    item->setSelected(line.restorable);
    // Must stay in step with the rows, one entry each. The selection signal is connected only
    // after this loop: RecoveryListChange would otherwise look up a row that has no entry yet.
    restorable_.push_back(line.restorable);
  }
  for (int column = 0; column < ColumnCount; ++column)
    RecoveryList->resizeColumnToContents(column);
  // Gives the keyboard a starting row; NoUpdate keeps the selection made above, which a plain
  // setCurrentItem would replace. An empty list has no first item.
  if (QTreeWidgetItem *first = RecoveryList->topLevelItem(0))
    RecoveryList->setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);

  bRestore = new QPushButton(request.restoreCaption, this);
  bRestore->setObjectName("bRestore");
  bRestore->setDefault(true);
  bDiscard = new QPushButton(request.discardCaption, this);
  bDiscard->setObjectName("bDiscard");
  // Without this the button would become the default on getting the focus, and Enter would discard
  // instead of restore.
  bDiscard->setAutoDefault(false);
  bLater = new QPushButton(request.laterCaption, this);
  bLater->setObjectName("bLater");
  bLater->setAutoDefault(false);
  auto *buttons = new QDialogButtonBox(this);
  buttons->setObjectName("Buttons");
  // The roles only arrange the buttons here; the clicks are connected one by one below, as the
  // box's own signals are not used.
  buttons->addButton(bRestore, QDialogButtonBox::AcceptRole);
  buttons->addButton(bDiscard, QDialogButtonBox::DestructiveRole);
  buttons->addButton(bLater, QDialogButtonBox::RejectRole);
  connect(bRestore, &QPushButton::clicked, this, &TRecoveryForm::bRestoreClick);
  connect(bDiscard, &QPushButton::clicked, this, &TRecoveryForm::bDiscardClick);
  connect(bLater, &QPushButton::clicked, this, &TRecoveryForm::bLaterClick);
  connect(RecoveryList, &QTreeWidget::itemSelectionChanged, this,
          &TRecoveryForm::RecoveryListChange);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(IntroLabel);
  layout->addWidget(RecoveryList, 1);
  layout->addWidget(buttons);
  // The rows were selected before the signal was connected, so the buttons are set by hand once.
  RecoveryListChange();

  // Wide enough for the columns, within the screen; high enough for a few
  // lines.
  int width = RecoveryList->frameWidth() * 2;
  for (int column = 0; column < ColumnCount; ++column)
    width += RecoveryList->columnWidth(column);
  const QRect screen =
      (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
  // Columns and frame of 700 with a left margin of 9 ask for 736; on a screen 1920 wide the limit
  // is 1536, so 736 stands, while 2000 would be cut to 1536.
  width =
      std::min(width + 4 * layout->contentsMargins().left(), int(screen.width() * MaxScreenShare));
  const int lines = RecoveryList->fontMetrics().height() * ShownLines;
  RecoveryList->setMinimumHeight(lines + RecoveryList->header()->sizeHint().height());
  resize(std::max(width, sizeHint().width()), sizeHint().height());
  RecoveryList->setFocus();
  // It is shown at the start, when the window manager may not have placed
  // the main window yet: it follows the main window to where it goes.
  if (parent)
    parent->window()->installEventFilter(this);
}

// Without a visible owner it returns early and leaves the position as it is.
void TRecoveryForm::CenterOnParent() {
  const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!owner || !owner->isVisible())
    return;
  // The frame may not be known yet, nor even the dialog's own size in it.
  QRect frame(QPoint(0, 0), frameGeometry().size().expandedTo(size()));
  frame.moveCenter(owner->frameGeometry().center());
  if (const QScreen *screen = owner->screen()) {
    const QRect area = screen->availableGeometry();
    // With an area from 0 to 1919 and a frame 600 wide, left stays within 0 and 1319. For a frame
    // wider than the area the upper bound would fall below the lower one, which std::clamp does
    // not allow; max raises it, and the dialog then starts at the area's edge.
    frame.moveLeft(
        std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
    frame.moveTop(
        std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
  }
  move(frame.topLeft());
}

void TRecoveryForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  CenterOnParent();
}

// Only looks on: the event goes to the base class and is not swallowed. A hidden dialog ignores
// it, since showEvent places it later.
bool TRecoveryForm::eventFilter(QObject *watched, QEvent *event) {
  if (isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    CenterOnParent();
  return QDialog::eventFilter(watched, event);
}

// Indexes come in list order, whatever order they were clicked in: row 2, then row 0 gives {0, 2}.
std::vector<int> TRecoveryForm::ChosenLines() const {
  std::vector<int> lines;
  for (int i = 0; i < RecoveryList->topLevelItemCount(); ++i)
    if (RecoveryList->topLevelItem(i)->isSelected())
      lines.push_back(i);
  return lines;
}

// Restore needs at least one restorable row, Discard just a row. If row 1 is not restorable, {1}
// enables Discard alone and {0, 1} enables both.
void TRecoveryForm::RecoveryListChange() {
  const std::vector<int> lines = ChosenLines();
  bRestore->setEnabled(std::any_of(lines.begin(), lines.end(),
                                   [this](int line) { return restorable_[std::size_t(line)]; }));
  bDiscard->setEnabled(!lines.empty());
}

// With rows 0, 1 and 3 selected and 1 not restorable, Restore yields {0, 3}, Discard {0, 1, 3} and
// Later none.
void TRecoveryForm::Finish(RecoveryAction action) {
  choice_ = {action, action == RecoveryAction::Later ? std::vector<int>{} : ChosenLines()};
  // Only the copies that can be restored are.
  if (action == RecoveryAction::Restore)
    std::erase_if(choice_.lines, [this](int line) { return !restorable_[std::size_t(line)]; });
  // Comes last, as the choice must be complete once the dialog has closed. Discard is Accepted as
  // well, so the result code alone does not tell it from Restore.
  done(action == RecoveryAction::Later ? QDialog::Rejected : QDialog::Accepted);
}

void TRecoveryForm::bRestoreClick() { Finish(RecoveryAction::Restore); }
void TRecoveryForm::bDiscardClick() { Finish(RecoveryAction::Discard); }
void TRecoveryForm::bLaterClick() { Finish(RecoveryAction::Later); }

} // namespace kwy
