#include "core/lang/lang_format.h"
#include "core/properties/steam_points.h"
#include "ui/dialogs/move_form.h"
#include "ui/dialogs/steam_form.h"

#include "fake_editor.h"
#include "fixed_pitch_check.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

class SteamFormTest : public ::testing::Test {
protected:
  void SetUp() override { editor_.vehicle->Length = 40; }

  // Points given as (x, y, length); the unused slots hold 1, 1, 1 as the
  // readers leave them.
  void SetPoints(std::initializer_list<std::array<int, 3>> points) {
    TVehicle &v = *editor_.vehicle;
    v.Steam.fill(1);
    v.SteamCount = std::uint8_t(points.size());
    int slot = 0;
    for (const auto &p : points) {
      for (int k = 0; k < 3; ++k)
        v.Steam[std::size_t(3 * slot + k)] = std::int16_t(p[std::size_t(k)]);
      ++slot;
    }
  }

  // A click on a row, as the user makes it.
  void ClickRow(int row) {
    QListWidget *list = form_.SteamList;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }

  void ExpectButtons(bool move, bool editLength, bool remove) {
    EXPECT_EQ(form_.bMove->isEnabled(), move);
    EXPECT_EQ(form_.bEditLen->isEnabled(), editLength);
    EXPECT_EQ(form_.bRemove->isEnabled(), remove);
  }

  ShippedTexts texts_;
  ScriptedPrompter prompter_;
  FakeEditor editor_;
  TSteamForm form_{texts_.Lookup(), prompter_};
};

} // namespace

TEST_F(SteamFormTest, ControlsTextsAndModalShow) {
  EXPECT_EQ(form_.windowTitle(), "Steam Points");
  EXPECT_EQ(form_.size(), QSize(217, 225));
  EXPECT_EQ(form_.SteamList->count(), 3);
  EXPECT_EQ(form_.SteamList->geometry(), QRect(8, 24, 201, 86));
  EXPECT_TRUE(DrawsCharactersAlike(form_.SteamList->font()));
  EXPECT_EQ(QFontInfo(form_.SteamList->font()).pixelSize(), 13);
  const std::pair<QWidget *, const char *> names[] = {
      {form_.Label1, "Label1"},     {form_.Label4, "Label4"},     {form_.SteamList, "SteamList"},
      {form_.bMove, "bMove"},       {form_.bEditLen, "bEditLen"}, {form_.bRemove, "bRemove"},
      {form_.CloseBtn, "CloseBtn"},
  };
  for (const auto &[widget, name] : names)
    EXPECT_EQ(widget->objectName(), name);
  EXPECT_EQ(form_.SteamList->accessibleName(), "SteamList");
  EXPECT_EQ(form_.Label1->text(), "#");
  EXPECT_EQ(form_.Label2->text(), "X");
  EXPECT_EQ(form_.Label4->text(), "Length");
  EXPECT_EQ(form_.bMove->text(), "Add/Move");
  EXPECT_EQ(form_.CloseBtn->text(), "Close");
  EXPECT_TRUE(form_.CloseBtn->isDefault());

  SetPoints({{30, 5, 4}, {-2, 6, 1}});
  form_.ShowFor(editor_);
  EXPECT_TRUE(form_.isVisible());
  EXPECT_TRUE(form_.isModal());
  EXPECT_TRUE(form_.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form_.RowColumns(0), QStringList({"1:", "30", "5", "4"}));
  EXPECT_EQ(form_.RowColumns(1), QStringList({"2:", "65534", "6", "1"})); // unsigned
  EXPECT_EQ(form_.RowColumns(2), QStringList({"3:", "(none)"}));
  // The rows draw in the fixed-pitch font without trouble.
  EXPECT_FALSE(form_.SteamList->grab().isNull());

  form_.CloseBtn->click();
  EXPECT_FALSE(form_.isVisible());
}

TEST_F(SteamFormTest, WidestValuesFitUnderTheirColumnHeads) {
  // Every slot at 65535, the widest number a column shows.
  SetPoints({{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}});
  form_.ShowFor(editor_);
  const QStringList columns = form_.RowColumns(2);
  ASSERT_EQ(columns, QStringList({"3:", "65535", "65535", "65535"}));
  // A column's text has the room from its head to the next one; the last
  // column up to the row's right end.
  const QLabel *heads[] = {form_.Label1, form_.Label2, form_.Label3, form_.Label4};
  const int rowEnd = form_.Label1->x() + form_.SteamList->viewport()->width();
  const QFontMetrics metrics(form_.SteamList->font());
  for (qsizetype c = 0; c < columns.size(); ++c) {
    const int room = (c + 1 < columns.size() ? heads[c + 1]->x() : rowEnd) - heads[c]->x();
    EXPECT_LE(metrics.horizontalAdvance(columns[c]), room) << heads[c]->objectName().toStdString();
  }
}

TEST_F(SteamFormTest, ButtonsFollowTheSelectedRow) {
  struct Case {
    int points, row;
    bool move, editLength, remove;
  } cases[] = {
      {3, -1, false, false, false}, // full and nothing selected: nothing to add
      {3, 2, true, true, true},     // a selected point can be moved
      {1, 2, true, false, false},   // an empty row: add, nothing to edit
      {0, -1, true, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " points, row " << c.row);
    SetPoints({});
    editor_.vehicle->SteamCount = std::uint8_t(c.points);
    form_.SteamList->clearSelection();
    form_.ShowFor(editor_);
    if (c.row >= 0)
      ClickRow(c.row);
    EXPECT_EQ(form_.SelectedRow(), c.row);
    ExpectButtons(c.move, c.editLength, c.remove);
    form_.hide();
  }
}

TEST_F(SteamFormTest, AddMoveHandsOverToThePlacement) {
  SetPoints({{30, 5, 4}});
  form_.ShowFor(editor_);
  ClickRow(2);
  form_.bMove->click();
  EXPECT_EQ(TakeMessages(prompter_), QStringList({"Information|" + texts_(558)}));
  EXPECT_FALSE(form_.isVisible());
  EXPECT_EQ(editor_.placements, 1);
  // The placement click of the editor fills the next free slot, not the row.
  EXPECT_EQ(PlaceSteamPoint(*editor_.vehicle, form_.SelectedRow(), 12, 6), 1);

  // In a zoom layer the user is asked first; No leaves everything.
  editor_.layer = LayerZoom2;
  form_.ShowFor(editor_);
  prompter_.Answer(PromptAnswer::No);
  form_.bMove->click();
  EXPECT_EQ(TakeMessages(prompter_), QStringList({"Information|" + texts_(573)}));
  EXPECT_EQ(editor_.layer, LayerZoom2);
  EXPECT_EQ(editor_.placements, 1);
  EXPECT_TRUE(form_.isVisible());

  prompter_.Answer(PromptAnswer::Yes);
  form_.bMove->click();
  EXPECT_EQ(TakeMessages(prompter_).size(), 2);
  EXPECT_EQ(editor_.layer, LayerNormal);
  EXPECT_EQ(editor_.placements, 2);
}

TEST_F(SteamFormTest, EditLengthAsksUntilTheLengthFits) {
  SetPoints({{30, 5, 4}});
  form_.ShowFor(editor_);
  ClickRow(0);
  // Length 40, x 30: 1 to 10 fit.
  for (const char *refused : {"11", "0", "abc"})
    prompter_.AnswerText(refused);
  prompter_.AnswerText("10");
  form_.bEditLen->click();
  const QString refusal = "Error|" + FormatLangText(texts_(562), 10);
  EXPECT_EQ(TakeMessages(prompter_), QStringList({refusal, refusal, refusal}));
  EXPECT_EQ(editor_.vehicle->Steam[2], 10);
  EXPECT_EQ(editor_.modified, 1);
  EXPECT_EQ(editor_.paints, 1);
  EXPECT_EQ(form_.RowColumns(0).last(), "10");

  // The prompt names the limit and starts from the length; Cancel changes nothing.
  prompter_.AnswerCancel();
  form_.bEditLen->click();
  ASSERT_EQ(prompter_.Records().size(), 1u);
  EXPECT_EQ(prompter_.Records()[0].caption, texts_(560));
  EXPECT_EQ(prompter_.Records()[0].text, FormatLangText(texts_(561), 10));
  EXPECT_EQ(editor_.vehicle->Steam[2], 10);
  EXPECT_EQ(editor_.modified, 1);

  // A point at x = Length may stay; it has no length to choose from.
  SetPoints({{40, 5, 0}});
  prompter_.AnswerText("1");
  prompter_.AnswerCancel();
  form_.bEditLen->click();
  EXPECT_EQ(editor_.vehicle->Steam[2], 0);
}

TEST_F(SteamFormTest, RemoveShiftsTheLaterPoints) {
  SetPoints({{10, 4, 2}, {20, 5, 3}, {30, 6, 4}});
  form_.ShowFor(editor_);
  ClickRow(0);
  form_.bRemove->click();
  const TVehicle &v = *editor_.vehicle;
  EXPECT_EQ(v.SteamCount, 2);
  EXPECT_EQ(form_.RowColumns(0), QStringList({"1:", "20", "5", "3"}));
  EXPECT_EQ(form_.RowColumns(1), QStringList({"2:", "30", "6", "4"}));
  EXPECT_EQ(form_.RowColumns(2), QStringList({"3:", "(none)"}));
  EXPECT_EQ(v.Steam[6], 1);
  EXPECT_EQ(v.Steam[7], 1);
  EXPECT_EQ(v.Steam[8], 1);
  EXPECT_EQ(form_.SelectedRow(), 0);
  EXPECT_EQ(editor_.modified, 1);
  EXPECT_EQ(editor_.paints, 1);

  // The last point removed: the selected row is empty now.
  ClickRow(1);
  form_.bRemove->click();
  EXPECT_EQ(v.SteamCount, 1);
  ExpectButtons(true, false, false);
}

TEST_F(SteamFormTest, EveryBoxItOpensBelongsToTheDialog) {
  // So that the boxes stack above the dialog, which stays on top.
  SetPoints({{30, 5, 4}});
  editor_.layer = LayerZoom2;
  form_.ShowFor(editor_);
  ClickRow(0);
  prompter_.AnswerText("abc"); // refused
  prompter_.AnswerCancel();
  form_.bEditLen->click();
  prompter_.Answer(PromptAnswer::Yes); // to the normal scale
  form_.bMove->click();
  ASSERT_EQ(prompter_.Records().size(), 5u); // length, refusal, length, question, hint
  for (const ScriptedPrompter::Record &record : prompter_.Records())
    EXPECT_EQ(record.owner, &form_) << record.text.toStdString();
  EXPECT_EQ(prompter_.Owner(), nullptr) << "the boxes of other windows are the main window's";
}

TEST_F(SteamFormTest, TheFixedDialogsOfferNeitherMinimiseNorMaximise) {
  TMoveForm move(texts_.Lookup(), prompter_);
  for (QDialog *dialog : std::initializer_list<QDialog *>{&form_, &move}) {
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << dialog->objectName().toStdString();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << dialog->objectName().toStdString();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  }
  // A window manager that minimises it anyway does not hide it for long.
  form_.ShowFor(editor_);
  form_.setWindowState(Qt::WindowMinimized);
  QCoreApplication::processEvents();
  EXPECT_FALSE(form_.isMinimized());
  EXPECT_TRUE(form_.isVisible());
}
