/*
 * Checks the dialog that offers copies of documents to restore, discard or leave for later. Both
 * tests build the form from the same three-line request, drive it by selecting rows and clicking
 * its buttons without showing it, and read the outcome from Choice(). The line numbers in a choice
 * are positions in the request's lines, so the order in Request() matters to the expectations.
 */
#include "ui/dialogs/recovery_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kwy {
namespace {

RecoveryRequest Request() {
  RecoveryRequest request;
  request.caption = "Recover";
  // The CR LF is there so that the label can be checked to show a plain line feed.
  request.intro = "Copies\r\nleft";
  request.columns = {"Document", "Folder", "Copy made", "Note"};
  request.restoreCaption = "Restore";
  request.discardCaption = "Discard";
  request.laterCaption = "Later";
  request.lines = {{"a.kwy", "/docs", "2024-01-01 10:00", "", true},
                   {"", "/data/recovery/x/1", "", "Cannot be restored.", false},
                   {"Untitled01.kwy", "", "2024-01-01 09:00", "Never saved.", true}};
  return request;
}

// Replaces the selection rather than adding to it, so an empty list leaves nothing chosen. Each
// number must be an existing row, since topLevelItem gives null for others.
void Choose(TRecoveryForm &form, std::initializer_list<int> lines) {
  form.RecoveryList->clearSelection();
  for (const int line : lines)
    form.RecoveryList->topLevelItem(line)->setSelected(true);
}

TEST(RecoveryFormTest, CopiesThatCanBeRestoredStartChosenAndOnlyTheyAreRestored) {
  TRecoveryForm form(Request());
  EXPECT_EQ(form.objectName(), "RecoveryForm");
  EXPECT_EQ(form.windowTitle(), "Recover");
  EXPECT_EQ(form.IntroLabel->text(), "Copies\nleft");
  ASSERT_EQ(form.RecoveryList->topLevelItemCount(), 3);
  EXPECT_EQ(form.RecoveryList->topLevelItem(1)->text(1), "/data/recovery/x/1");
  EXPECT_EQ(form.RecoveryList->topLevelItem(1)->text(3), "Cannot be restored.");
  for (int line = 0; line < 3; ++line)
    EXPECT_EQ(form.RecoveryList->topLevelItem(line)->isSelected(), line != 1) << line;
  for (const auto *button : {form.bRestore, form.bDiscard, form.bLater})
    EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();

  // A copy that cannot be restored can only be discarded.
  Choose(form, {1});
  EXPECT_FALSE(form.bRestore->isEnabled());
  EXPECT_TRUE(form.bDiscard->isEnabled());
  Choose(form, {});
  EXPECT_FALSE(form.bRestore->isEnabled());
  EXPECT_FALSE(form.bDiscard->isEnabled());
  EXPECT_TRUE(form.bLater->isEnabled());

  // Row 1 does not block Restore when others are chosen with it; it is left out, so 0, 1, 2 comes
  // back as 0, 2.
  Choose(form, {0, 1, 2});
  QTest::mouseClick(form.bRestore, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Choice().action, RecoveryAction::Restore);
  EXPECT_EQ(form.Choice().lines, (std::vector<int>{0, 2}));
}

TEST(RecoveryFormTest, DiscardTakesTheChosenAndLaterOrClosingNone) {
  const struct {
    const char *what;
    std::function<void(TRecoveryForm &)> act;
    RecoveryAction action;
    std::vector<int> lines;
  } cases[] = {
      {"discard",
       [](TRecoveryForm &form) {
         // Row 1 stays in the choice here, unlike with Restore.
         Choose(form, {1, 2});
         QTest::mouseClick(form.bDiscard, Qt::LeftButton);
       },
       RecoveryAction::Discard,
       {1, 2}},
      {"later",
       [](TRecoveryForm &form) { QTest::mouseClick(form.bLater, Qt::LeftButton); },
       RecoveryAction::Later,
       {}},
      {"closed", [](TRecoveryForm &form) { form.reject(); }, RecoveryAction::Later, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TRecoveryForm form(Request());
    c.act(form);
    EXPECT_EQ(form.Choice().action, c.action);
    EXPECT_EQ(form.Choice().lines, c.lines);
  }
}

} // namespace
} // namespace kwy
