/*
 * Runs the application's main window with real document, fleet and editor windows, and checks what
 * passes between them. A document is opened, a fleet window opened from it, and a double click on
 * a vehicle there opens its editor. The tool panel and the menu bar then follow the active window,
 * while changes made in the editor mark the document as modified. Options are checked by
 * destroying the main window and reading them from the next one.
 */
#include "app_fixture.h"

#include "ui/editor/tool_panel.h"
#include "ui/editor/vehicle_form.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

namespace kwy::test {
namespace {

class EditorIntegrationTest : public AppTest {};

TEST_F(EditorIntegrationTest, FleetWindowOpensEditorsThatThePanelAndMenuBarServe) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {"Loco", "Coach"}}}));
  TFleetForm *fleet = OpenFleet(*file, 0);
  // Index 1 is "Coach", the second vehicle, so the position check further down expects 1 and not
  // the default 0.
  fleet->VehicleBox->SelectIndex(1);
  fleet->VehicleBoxDblClick();
  Flush();
  ASSERT_EQ(fleet->VehicleForms().size(), 1);
  TVehicleForm *editor = fleet->VehicleForms()[0];
  ToolPanel &panel = Form().Panel();
  EXPECT_EQ(panel.ActiveEditor(), editor);
  EXPECT_EQ(Form().ActiveFileForm(), file);
  EXPECT_EQ(panel.width(), ToolPanel::PanelWidth);
  // QRect::right() is x + width - 1, so a panel flush with the right edge ends at the parent's
  // width less 1.
  EXPECT_EQ(panel.geometry().right(), Form().centralWidget()->width() - 1);

  // The editor's Edit menu stands between File and Options.
  const QList<QAction *> menus = Form().menuBar()->actions();
  ASSERT_GE(menus.size(), 3);
  EXPECT_EQ(menus[1], editor->EditMenu()->menuAction());
  EXPECT_EQ(menus[1]->text(), Text(6));

  // The editor marks the document through its fleet window.
  editor->MarkModified();
  EXPECT_TRUE(file->Modified());
  EXPECT_EQ(fleet->VehiclePosition(editor->Vehicle()), 1);
  EXPECT_EQ(fleet->DocumentPath(), file->FileName());

  // The fleet window active: no display variant to choose.
  fleet->BringToFront();
  Flush();
  EXPECT_EQ(panel.ActiveEditor(), nullptr);
  EXPECT_FALSE(panel.findChild<QRadioButton *>("rbNormal")->isEnabled());

  // A language load reaches the editor; closing the fleet closes it.
  Form().Lang().LoadLanguage(LangSource::Chosen);
  EXPECT_EQ(editor->EditMenu()->title(), Text(6));
  fleet->CloseWindow();
  Flush();
  // The one window left is the document's own: the editor went with its fleet window.
  EXPECT_EQ(Form().MdiArea()->subWindowList().size(), 1);
}

TEST_F(EditorIntegrationTest, SingleSelectionIsKeptBetweenRuns) {
  Form().Panel().SetSingleSelection(true);
  DestroyForm();
  EXPECT_TRUE(Form().Panel().SingleSelection());
}

} // namespace
} // namespace kwy::test

namespace kwy::test {
namespace {

TEST_F(EditorIntegrationTest, ThePixelGridIsKeptBetweenRuns) {
  QAction *grid = Form().findChild<QAction *>("iPixelGrid");
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(grid->isChecked());
  grid->trigger();
  // The action found above goes with its window, so the last check looks it up again in the new
  // one.
  DestroyForm();
  EXPECT_TRUE(Form().Panel().PixelGrid());
  EXPECT_TRUE(Form().findChild<QAction *>("iPixelGrid")->isChecked());
}

TEST_F(EditorIntegrationTest, AnUndoAfterASaveMarksTheDocumentAgain) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {"Loco"}}}));
  TFleetForm *fleet = OpenFleet(*file, 0);
  fleet->VehicleBox->SelectIndex(0);
  fleet->VehicleBoxDblClick();
  Flush();
  ASSERT_EQ(fleet->VehicleForms().size(), 1);
  TVehicleForm *editor = fleet->VehicleForms()[0];
  QTest::mouseClick(editor->Box(BoxLeft), Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_TRUE(file->Modified());
  // Saving clears the mark but keeps the editor's history, so the undo below still has the stroke
  // to take back.
  ASSERT_TRUE(Form().SaveFileForm(*file));
  ASSERT_FALSE(file->Modified());
  editor->iUndoClick();
  EXPECT_TRUE(file->Modified()) << "the document on disk no longer holds what is shown";
  // Closing asks before the change is thrown away.
  prompter_.Answer(PromptAnswer::Cancel);
  // Cancel refuses the close, and the single message shows that the question was asked once.
  EXPECT_FALSE(file->CloseWindow());
  EXPECT_EQ(Messages().size(), 1);
}

} // namespace
} // namespace kwy::test
