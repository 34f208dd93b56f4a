#include "core/lang/lang_format.h"
#include "ui/dialogs/move_form.h"

#include "fake_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kwy;
using namespace kwy::test;

namespace {

class MoveFormTest : public ::testing::Test {
protected:
  void SetUp() override { form_.ShowFor(editor_); }

  // A click on a radio's indicator: only the indicator and its text take clicks.
  static void Choose(QRadioButton *radio) {
    // The click goes near the left edge at half height, because the centre of a radio wider than
    // its caption can miss both indicator and text.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }

  void Type(QLineEdit *edit, const QString &text) {
    // The typed keys pass through the edit's own input filter, which setting the text directly
    // would bypass. An empty text just leaves the edit cleared.
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  ShippedTexts texts_;
  ScriptedPrompter prompter_;
  FakeEditor editor_; // length 32 (16 roof rows), front height 9
  // Declared last, so it is built after the texts and prompter it takes and destroyed before the
  // editor it was shown for.
  TMoveForm form_{texts_.Lookup(), prompter_};
};

} // namespace

TEST_F(MoveFormTest, ControlsTextsAndModalShow) {
  EXPECT_EQ(form_.windowTitle(), "Move Front/Rear Views");
  EXPECT_EQ(form_.size(), QSize(249, 139));
  EXPECT_EQ(form_.Label1->text(), "Move by:");
  EXPECT_EQ(form_.Label2->text(), "pixels");
  EXPECT_EQ(form_.Label4->text(), "pixels");
  EXPECT_EQ(form_.Label3->text(), "Include roof part:");
  EXPECT_EQ(form_.UpCheck->text(), "Up");
  EXPECT_EQ(form_.DownCheck->text(), "Down");
  EXPECT_EQ(form_.CloseBtn->text(), "Close");
  EXPECT_EQ(form_.MoveEdit->text(), "1");
  EXPECT_EQ(form_.RoofEdit->text(), "0");
  EXPECT_TRUE(form_.DownCheck->isChecked());
  EXPECT_TRUE(form_.MoveBtn->isDefault());
  EXPECT_EQ(form_.MoveEdit->geometry(), QRect(8, 20, 49, 21));
  EXPECT_EQ(form_.MoveBtn->objectName(), "MoveBtn");
  EXPECT_EQ(form_.RoofEdit->objectName(), "RoofEdit");
  EXPECT_TRUE(form_.isVisible());
  EXPECT_TRUE(form_.isModal());
  EXPECT_TRUE(form_.windowFlags() & Qt::WindowStaysOnTopHint);
  // Close hides; the edits keep what they hold for the next opening.
  Type(form_.MoveEdit, "3");
  QTest::keyClick(&form_, Qt::Key_Escape);
  EXPECT_FALSE(form_.isVisible());
  form_.ShowFor(editor_);
  EXPECT_EQ(form_.MoveEdit->text(), "3");
  // An editor that goes away takes the dialog with it.
  form_.DetachEditor(editor_);
  EXPECT_FALSE(form_.isVisible());
  EXPECT_EQ(form_.EditorForm(), nullptr);
}

TEST_F(MoveFormTest, OnlyDigitsAndDotCanBeTyped) {
  Type(form_.MoveEdit, "2a-b");
  EXPECT_EQ(form_.MoveEdit->text(), "2");
  EXPECT_TRUE(form_.MoveBtn->isEnabled());
  QTest::keyClicks(form_.MoveEdit, ".");
  // The dot gets through the key filter, but an unfinished number is no valid distance, so the
  // button goes off until the dot is deleted.
  EXPECT_EQ(form_.MoveEdit->text(), "2.");
  EXPECT_FALSE(form_.MoveBtn->isEnabled());
  QTest::keyClick(form_.MoveEdit, Qt::Key_Backspace);
  EXPECT_TRUE(form_.MoveBtn->isEnabled());
  Type(form_.RoofEdit, "x1");
  EXPECT_EQ(form_.RoofEdit->text(), "1");
}

// Up must leave at least two rows: 9 - 7 = 2 in the normal layer and 18 - 16 = 2 in the zoom
// layer. Down may bring the front height to 14 at most, or to 28 in the zoom layer.
TEST_F(MoveFormTest, MoveButtonFollowsTheLimitsOfTheLayer) {
  editor_.vehicle->CreateLayer(LayerZoom2, LayerFill::ScaledUp); // front height 18
  struct Case {
    int layer;
    bool up;
    int largest; // n from 1 to this are accepted
  } cases[] = {
      {LayerNormal, false, 5}, // 9 + 5 = 14
      {LayerNormal, true, 7},  // n < 8
      {LayerZoom2, false, 10}, // 28 - 18
      {LayerZoom2, true, 16},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << (c.up ? " up" : " down"));
    // The layer changes while the dialog stays open, so the limits must come from the editor's
    // current layer, not from the one it had at ShowFor.
    editor_.layer = c.layer;
    Choose(c.up ? form_.UpCheck : form_.DownCheck);
    for (const auto &[text, enabled] : {std::pair{QString("0"), false},
                                        {QString("1"), true},
                                        {QString::number(c.largest), true},
                                        {QString::number(c.largest + 1), false},
                                        {QString(), false}}) {
      Type(form_.MoveEdit, text);
      EXPECT_EQ(form_.MoveBtn->isEnabled(), enabled) << text.toStdString();
    }
  }
}

TEST_F(MoveFormTest, MovesAndFollowsTheNewFrontHeight) {
  TVehicle &v = *editor_.vehicle;
  v.ViewBuffer(3, LayerNormal).At(0, 2) = 0x42;
  v.ViewBuffer(2, LayerNormal).At(0, 15) = 0x17;
  Choose(form_.UpCheck);
  Type(form_.MoveEdit, "2");
  QTest::mouseClick(form_.MoveBtn, Qt::LeftButton);
  EXPECT_EQ(v.FrontHeight[LayerNormal], 7);
  EXPECT_EQ(v.ViewBuffer(3, LayerNormal).At(0, 0), 0x42u);
  EXPECT_EQ(editor_.paints, 1);
  EXPECT_EQ(editor_.modified, 1);

  // Down 2 with 3 roof rows: the roof's rows move into the end view.
  Choose(form_.DownCheck);
  Type(form_.RoofEdit, "3");
  QTest::mouseClick(form_.MoveBtn, Qt::LeftButton);
  EXPECT_EQ(v.FrontHeight[LayerNormal], 9);
  EXPECT_EQ(v.ViewBuffer(3, LayerNormal).At(0, 2), 0x42u);
  EXPECT_EQ(editor_.modified, 2);
  EXPECT_TRUE(prompter_.Records().empty());

  // Up 7 leaves two rows; then the button follows the new front height.
  Choose(form_.UpCheck);
  Type(form_.RoofEdit, "0");
  Type(form_.MoveEdit, "7");
  QTest::mouseClick(form_.MoveBtn, Qt::LeftButton);
  EXPECT_EQ(v.FrontHeight[LayerNormal], 2);
  EXPECT_FALSE(form_.MoveBtn->isEnabled());
}

// Fault: a roof part beyond the roof was refused with "please enter a whole
// number", though it was one. The refusal says which limit was passed.
TEST_F(MoveFormTest, RoofPartOutsideTheRoofIsRefused) {
  TVehicle &v = *editor_.vehicle;
  v.ViewBuffer(3, LayerNormal).At(0, 0) = 0x42;
  Type(form_.MoveEdit, "2");
  const QString noNumber = "Error|" + texts_(807);
  const std::pair<const char *, QString> cases[] = {
      {"15", "Error|" + FormatLangText(texts_(808), 15, 2, 16, 14)},
      {"30", "Error|" + FormatLangText(texts_(808), 30, 2, 16, 14)},
      {".", noNumber},
      {"", noNumber},
      {"1.5", noNumber},
  };
  for (const auto &[roof, refusal] : cases) {
    SCOPED_TRACE(roof);
    Type(form_.RoofEdit, roof);
    QTest::mouseClick(form_.MoveBtn, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(prompter_), QStringList({refusal}));
    EXPECT_EQ(v.FrontHeight[LayerNormal], 9);
    EXPECT_EQ(v.ViewBuffer(3, LayerNormal).At(0, 0), 0x42u);
    EXPECT_EQ(editor_.modified, 0);
  }
  // More rows moved than the roof has: no roof part will do.
  v.Length = 8; // 4 roof rows; the front height of 9 can go down by 5
  Type(form_.MoveEdit, "5");
  Type(form_.RoofEdit, "0");
  QTest::mouseClick(form_.MoveBtn, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(prompter_), QStringList({"Error|" + FormatLangText(texts_(809), 5, 4)}));
  v.Length = 32;
  Type(form_.MoveEdit, "2");
  // 14 + 2 = 16 rows: the whole roof takes part.
  Type(form_.RoofEdit, "14");
  QTest::mouseClick(form_.MoveBtn, Qt::LeftButton);
  EXPECT_TRUE(prompter_.Records().empty());
  EXPECT_EQ(v.FrontHeight[LayerNormal], 11);
}

TEST_F(MoveFormTest, ItsErrorBoxBelongsToTheDialog) {
  // So that the box stacks above the dialog, which stays on top.
  Type(form_.MoveEdit, "2");
  Type(form_.RoofEdit, "15");
  QTest::mouseClick(form_.MoveBtn, Qt::LeftButton);
  ASSERT_EQ(prompter_.Records().size(), 1u);
  EXPECT_EQ(prompter_.Records()[0].owner, &form_);
  EXPECT_EQ(prompter_.Owner(), nullptr);
}
