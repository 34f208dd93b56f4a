#include "ui/dialogs/move_form.h"
#include "ui/dialogs/steam_form.h"

#include "editor_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

using namespace kwy;
using namespace kwy::test;

namespace {

class EditorPropertiesTest : public EditorFixture {
protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Form().CreateEditorDialogs();
    steam = Form().SteamForm();
    move = Form().MoveForm();
  }

  QStringList TabTexts(TVehicleForm *form) {
    auto *tabs = Find<QTabBar>(form, "Tabs");
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
      texts << tabs->tabText(i);
    return texts;
  }

  static void Click(QCheckBox *box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }

  // A press into a view box at box pixel `pos`.
  static void Press(TVehicleForm *form, int tag, QPoint pos) {
    QTest::mousePress(form->Box(tag), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(form->Box(tag), Qt::LeftButton, {}, pos);
  }

  TSteamForm *steam = nullptr;
  TMoveForm *move = nullptr;
};

} // namespace

TEST_F(EditorPropertiesTest, BottomPanelEditsTheVehicle) {
  TVehicle &vehicle = NewVehicle();
  vehicle.Info[0] = "Lok";
  TVehicleForm *form = Open(vehicle);
  PropertyPages &pages = form->Properties();
  EXPECT_EQ(Find<QSpinBox>(form, "ud0"), pages.ud0);
  EXPECT_EQ(Find<QCheckBox>(form, "cbDoorsLeft"), pages.cbDoorsLeft);
  EXPECT_EQ(pages.labLength->text(), Text(210) + " = 32 (= 14944 mm)");
  EXPECT_EQ(pages.cbSE->text(), Text(215));
  EXPECT_TRUE(pages.cbSE->isChecked());
  EXPECT_EQ(host.changes, 0);

  // Typing renames the window and the fleet's line at every keystroke.
  QLineEdit *info = Find<QLineEdit>(form, "Info0");
  info->end(false);
  QTest::keyClicks(info, "xy");
  EXPECT_EQ(vehicle.Info[0], "Lokxy");
  EXPECT_EQ(form->windowTitle(), "Lokxy");
  EXPECT_EQ(host.renames, 2);

  // A zoom 2 layer made from the normal scale gets its tab and is shown.
  prompter.Answer(PromptAnswer::Yes);
  Click(pages.cbZoom2);
  EXPECT_TRUE(vehicle.ZoomPresent[LayerZoom2]);
  EXPECT_EQ(TabTexts(form), QStringList({Text(200), Text(201)}));
  EXPECT_EQ(form->Layer(), LayerZoom2);
  EXPECT_EQ(pages.ud1->value(), 28);
  EXPECT_FALSE(pages.ud0->isEnabled());

  // Removed again: back to the normal layer with its one tab.
  prompter.Answer(PromptAnswer::Yes);
  Click(pages.cbZoom2);
  EXPECT_FALSE(vehicle.ZoomPresent[LayerZoom2]);
  EXPECT_EQ(TabTexts(form), QStringList({Text(200)}));
  EXPECT_EQ(form->Layer(), LayerNormal);
  EXPECT_TRUE(pages.ud0->isEnabled());
}

TEST_F(EditorPropertiesTest, SteamDialogAndPlacement) {
  TVehicle &vehicle = NewVehicle(); // length 32, side height 14, screen zoom 4
  TVehicleForm *form = Open(vehicle);
  Find<QAction>(form, "iSteam")->trigger();
  ASSERT_TRUE(steam->isVisible());
  EXPECT_TRUE(steam->isModal());
  EXPECT_EQ(steam->EditorForm(), static_cast<SteamEditor *>(form));

  steam->bMove->click();
  EXPECT_FALSE(steam->isVisible());
  EXPECT_TRUE(form->Tools().SteamPlacing());

  // Row 3 (y = 14 - 40 div 4 - 1) is below the zone: try again (Yes).
  prompter.Answer(PromptAnswer::Yes);
  Press(form, BoxLeft, {40, 40});
  EXPECT_TRUE(form->Tools().SteamPlacing());
  EXPECT_EQ(vehicle.SteamCount, 0);
  // The right side view is no place either; then row 4 at column 32 (= the
  // length, one past the last column) places the point.
  prompter.Answer(PromptAnswer::Yes);
  Press(form, BoxRight, {40, 37});
  EXPECT_TRUE(form->Tools().SteamPlacing());
  Messages();
  Press(form, BoxLeft, {128, 37});
  EXPECT_FALSE(form->Tools().SteamPlacing());
  EXPECT_TRUE(Messages().isEmpty());
  ASSERT_EQ(vehicle.SteamCount, 1);
  EXPECT_EQ(vehicle.Steam[0], 32);
  EXPECT_EQ(vehicle.Steam[1], 4);
  EXPECT_GT(host.changes, 0);
  EXPECT_TRUE(steam->isVisible()); // the dialog comes back

  // Escape gives up without a change, and the dialog comes back as well.
  steam->bMove->click();
  const int changes = host.changes;
  QTest::keyClick(form->Box(BoxLeft), Qt::Key_Escape);
  EXPECT_FALSE(form->Tools().SteamPlacing());
  EXPECT_EQ(host.changes, changes);
  EXPECT_TRUE(steam->isVisible());
  // No to the error question ends placement too.
  steam->bMove->click();
  prompter.Answer(PromptAnswer::No);
  Press(form, BoxLeft, {40, 40});
  EXPECT_FALSE(form->Tools().SteamPlacing());
  EXPECT_EQ(vehicle.SteamCount, 1);
  steam->close();

  // An editor that closes leaves the dialog without it.
  form->CloseWindow();
  Flush();
  EXPECT_EQ(steam->EditorForm(), nullptr);
}

TEST_F(EditorPropertiesTest, MoveDialogSetsTheFrontHeight) {
  TVehicle &vehicle = NewVehicle(); // front height 9
  TVehicleForm *form = Open(vehicle);
  Find<QAction>(form, "iShift")->trigger();
  ASSERT_TRUE(move->isVisible());
  EXPECT_TRUE(move->isModal());
  move->UpCheck->click();
  move->MoveEdit->setText("2");
  move->MoveBtn->click();
  EXPECT_EQ(vehicle.FrontHeight[LayerNormal], 7);
  EXPECT_EQ(form->Properties().ud3->value(), 7);
  EXPECT_EQ(form->Properties().labHeightF->text(), Text(213) + " = 7 (= 3269 mm)");
  EXPECT_EQ(form->Box(BoxFrontS)->height(), 7 * form->CurrentScreenZoom());
  EXPECT_GT(host.changes, 0);
  move->close();
}
