/*
 * Drives the text dialog through its real widgets with simulated keys, then reads its value,
 * result code and layout. Each test builds its own dialogs, so no state passes between them. The
 * typing tests show the dialog first, while the layout test measures dialogs it never shows, so
 * their geometry must be final once the constructor returns.
 */
#include "ui/dialogs/input_text_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kwy;

TEST(InputTextDialog, EditBoxRefusesTextBeyondTheLimit) {
  TInputTextDialog dialog("New fleet", "Name:", "Fleet", 32, "Cancel");
  dialog.show();
  EXPECT_EQ(dialog.Edit->selectedText(), "Fleet");
  // The old text is selected, so the first letter replaces it and 32 of the 40 fit. Without the
  // selection, Fleet would keep 5 of the places.
  QTest::keyClicks(dialog.Edit, QString(40, 'a'));
  EXPECT_EQ(dialog.Value(), QString(32, 'a'));
}

TEST(InputTextDialog, EnterConfirmsEvenAnEmptyTextAndEscapeCancels) {
  struct Case {
    Qt::Key key;
    int result;
  };
  for (const Case c :
       {Case{Qt::Key_Return, QDialog::Accepted}, Case{Qt::Key_Escape, QDialog::Rejected}}) {
    TInputTextDialog dialog("Caption", "Prompt", "old", 80, "Abort");
    dialog.show();
    // One Backspace empties the edit only because the whole old text is selected.
    QTest::keyClick(dialog.Edit, Qt::Key_Backspace);
    QTest::keyClick(dialog.Edit, c.key);
    EXPECT_EQ(dialog.result(), c.result);
    EXPECT_EQ(dialog.Value(), "");
  }
  TInputTextDialog dialog("Caption", "Prompt", "old", 80, "Abort");
  EXPECT_EQ(dialog.CancelButton->text(), "Abort");
  EXPECT_EQ(dialog.OkButton->text(), "OK");
  EXPECT_TRUE(dialog.OkButton->isDefault());
}

TEST(InputTextDialog, ALongPromptWrapsAndPushesTheControlsDown) {
  TInputTextDialog shortPrompt("C", "Name:", "", 32, "Cancel");
  TInputTextDialog longPrompt("C", QString("word ").repeated(60), "", 32, "Cancel");
  EXPECT_EQ(longPrompt.width(), shortPrompt.width());
  EXPECT_EQ(longPrompt.PromptLabel->width(), shortPrompt.PromptLabel->width());
  EXPECT_GT(longPrompt.PromptLabel->height(), 2 * shortPrompt.PromptLabel->height());
  for (const TInputTextDialog *d : {&shortPrompt, &longPrompt}) {
    const QRect label = d->PromptLabel->geometry();
    // Each control sits a fixed gap below the one above, so extra label height passes down to the
    // dialog's own height.
    EXPECT_EQ(d->Edit->y(), label.y() + label.height() + 5);
    EXPECT_EQ(d->Edit->x(), label.x());
    EXPECT_EQ(d->OkButton->y(), d->Edit->y() + d->Edit->height() + 15);
    EXPECT_EQ(d->CancelButton->y(), d->OkButton->y());
    EXPECT_GT(d->CancelButton->x(), d->OkButton->x() + d->OkButton->width());
    EXPECT_EQ(d->height(), d->OkButton->y() + d->OkButton->height() + 13);
    EXPECT_LE(d->Edit->x() + d->Edit->width(), d->width());
  }
  EXPECT_GT(longPrompt.height(), shortPrompt.height());
}
