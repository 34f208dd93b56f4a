#include "ui/dialogs/move_form.h"
#include "ui/dialogs/steam_form.h"

#include "app_fixture.h"

#include <QPushButton>

using namespace kwy;
using namespace kwy::test;

using EditorDialogsStartup = AppTest;

// Made once after the main window, move before steam: the move dialog only
// reads the shared Close caption, the steam dialog then takes it for good.
TEST_F(EditorDialogsStartup, MoveThenSteamTakeTheirTexts) {
  EXPECT_EQ(Form().MoveForm(), nullptr);
  Form().CreateEditorDialogs();
  ASSERT_NE(Form().MoveForm(), nullptr);
  ASSERT_NE(Form().SteamForm(), nullptr);
  EXPECT_FALSE(Form().MoveForm()->isVisible());
  EXPECT_FALSE(Form().SteamForm()->isVisible());
  EXPECT_EQ(Form().MoveForm()->CloseBtn->text(), "Close");
  EXPECT_EQ(Form().SteamForm()->CloseBtn->text(), "Close");
  EXPECT_EQ(Form().SteamForm()->windowTitle(), "Steam Points");
  EXPECT_TRUE(Messages().isEmpty()); // no text was missing
}
