#include "app_fixture.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/import.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/move.h"
#include "core/lang/texts/steam.h"
#include "ui/dialogs/move_form.h"
#include "ui/dialogs/steam_form.h"
#include "ui/editor/vehicle_form.h"
#include "ui/import/import_form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegion>

using namespace kwy;
using namespace kwy::test;

namespace {

// The work space of the main window: its windows, the Window menu and the
// titles the window system shows.
class WorkSpaceTest : public AppTest {
protected:
  QMenu *WindowMenu() { return Form().findChild<QMenu *>("mWindow"); }
  // The Window menu's list of the open windows, as it shows when opened.
  QList<QAction *> WindowList() {
    emit WindowMenu()->aboutToShow();
    const QList<QAction *> actions = WindowMenu()->actions();
    return actions.mid(5); // Tile, Cascade, Minimize All, Arrange, separator
  }
  QStringList WindowListTexts() {
    QStringList texts;
    for (QAction *action : WindowList())
      texts << action->text();
    return texts;
  }
  QAction *EditMenuItem() { return Form().menuBar()->actions().value(1); }

  // The title a window system shows for a top-level window: Qt adds the
  // application's display name, where one is set, to each title that does
  // not already end in it.
  static QString ShownTitle(const QWidget &window) {
    const QString title = window.windowTitle();
    const QString name = QGuiApplication::applicationDisplayName();
    if (name == QCoreApplication::applicationName() || title.endsWith(name))
      return title;
    return title + QStringLiteral(" \u2014 ") + name;
  }

  // The part of each window that no window above it covers.
  static QList<QRegion> VisibleParts(QMdiArea &area) {
    const QList<QMdiSubWindow *> stack = area.subWindowList(QMdiArea::StackingOrder);
    QList<QRegion> parts;
    for (qsizetype i = 0; i < stack.size(); ++i) {
      QRegion part(stack[i]->geometry());
      for (qsizetype j = i + 1; j < stack.size(); ++j)
        part -= QRegion(stack[j]->geometry());
      parts << (part & QRegion(area.viewport()->rect()));
    }
    return parts;
  }
};

} // namespace

TEST_F(WorkSpaceTest, TheEditMenuComesBackWithAWindowRestoredFromTheWindowList) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {}}}));
  TFleetForm *fleet = OpenFleet(*file, 0);
  ASSERT_TRUE(fleet);
  Form().MinimizeAllClick();
  // Each window chosen from the list comes back with its own Edit menu.
  for (TMdiChild *chosen : std::initializer_list<TMdiChild *>{file, fleet, file}) {
    const QList<QAction *> list = WindowList();
    const auto item = std::find_if(list.begin(), list.end(), [&](QAction *action) {
      return action->text().endsWith(chosen->windowTitle());
    });
    ASSERT_NE(item, list.end()) << chosen->windowTitle().toStdString();
    (*item)->trigger();
    Flush();
    EXPECT_FALSE(chosen->SubWindow()->isMinimized());
    EXPECT_EQ(Form().ActiveChild(), chosen);
    EXPECT_EQ(EditMenuItem(), chosen->EditMenu()->menuAction())
        << chosen->windowTitle().toStdString();
    Form().MinimizeAllClick();
  }
}

TEST_F(WorkSpaceTest, CascadeLeavesEveryWindowInSightAndTheCurrentOneOnTop) {
  TFileForm *a = Open(MakeDocument("a.kwy", {{"F", {}}, {"G", {}}}));
  TFleetForm *small = OpenFleet(*a, 0);
  TFleetForm *other = OpenFleet(*a, 1);
  TFileForm *b = Open(MakeDocument("b.kwy", {}));
  ASSERT_TRUE(small && other && b);
  small->SubWindow()->resize(160, 90);
  a->SubWindow()->resize(600, 400);
  b->SubWindow()->showMaximized();
  // The current window is one below others.
  Form().MdiArea()->setActiveSubWindow(other->SubWindow());
  a->SubWindow()->raise();
  b->SubWindow()->raise();

  Form().CascadeClick();
  QMdiArea &area = *Form().MdiArea();
  const QList<QMdiSubWindow *> stack = area.subWindowList(QMdiArea::StackingOrder);
  ASSERT_EQ(stack.size(), 4);
  EXPECT_EQ(stack.last(), other->SubWindow());
  EXPECT_EQ(area.activeSubWindow(), other->SubWindow());
  EXPECT_FALSE(b->SubWindow()->isMaximized());
  const QList<QRegion> parts = VisibleParts(area);
  for (qsizetype i = 0; i < stack.size(); ++i) {
    EXPECT_FALSE(parts[i].isEmpty()) << stack[i]->windowTitle().toStdString();
    // Enough of it to take hold of: a title bar's height.
    EXPECT_GE(parts[i].boundingRect().height(), 16) << stack[i]->windowTitle().toStdString();
  }
}

TEST_F(WorkSpaceTest, TheWindowListTellsSameNamedWindowsApart) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath("docs") && QDir(dir_.path()).mkpath("docs2"));
  TFileForm *a = Open(MakeDocument(
      "docs/a.kwy", {{"Steam", {"Loco", "Loco"}}, {"Steam", {}}, {"Steam", {}}, {"Other", {}}}));
  TFleetForm *steam = OpenFleet(*a, 0);
  OpenFleet(*a, 1);
  OpenFleet(*a, 2);
  ASSERT_TRUE(steam);
  for (int line : {0, 1}) {
    steam->VehicleBox->SelectIndex(line);
    steam->VehicleBoxDblClick();
  }
  TFileForm *other = Open(MakeDocument("docs2/a.kwy", {{"Steam", {}}}));
  OpenFleet(*other, 0);
  // Documents of one name go by the end of their folder that tells them
  // apart; windows that still share a name are numbered, each once.
  const QString docs = QDir::toNativeSeparators("docs/a.kwy");
  const QString docs2 = QDir::toNativeSeparators("docs2/a.kwy");
  EXPECT_EQ(WindowListTexts(),
            QStringList({"&1 " + docs, "&2 [" + docs + "] - Steam", "&3 [" + docs + "] - Steam (2)",
                         "&4 [" + docs + "] - Steam (3)", "&5 [" + docs + "] - Steam - Loco",
                         "&6 [" + docs + "] - Steam - Loco (2)", "&7 " + docs2,
                         "&8 [" + docs2 + "] - Steam"}));
  // The windows' own titles stay as designed.
  EXPECT_EQ(a->windowTitle(), "a.kwy");
  EXPECT_EQ(steam->windowTitle(), "[a.kwy] - Steam");
  // Each item brings its own window forward.
  WindowList()[5]->trigger();
  EXPECT_EQ(Form().ActiveChild(), steam->VehicleForms()[1]);
  // The close question names the document as the list does.
  other->SetModified(true);
  Messages();
  prompter_.Answer(PromptAnswer::No);
  other->CloseWindow();
  Flush();
  EXPECT_EQ(Messages(), QStringList{Text(texts::message::QuestionCaption) + "|" +
                                    FormatLangText(Text(texts::message::SaveModified), docs2)});
  // With one of them closed, the other goes by its file name again.
  EXPECT_EQ(WindowListTexts().first(), "&1 a.kwy");
  a->SetModified(true);
  EXPECT_EQ(WindowListTexts().first(), "&1 a.kwy *");
}

TEST_F(WorkSpaceTest, TileNeverResizesTheMainWindow) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"F", {"V1", "V2", "V3"}}, {"G", {"W1", "W2"}}}));
  TFleetForm *f = OpenFleet(*file, 0);
  TFleetForm *g = OpenFleet(*file, 1);
  ASSERT_TRUE(f && g);
  for (TFleetForm *fleet : {f, g})
    for (int line = 0; line < fleet->VehicleBox->count(); ++line) {
      fleet->VehicleBox->SelectIndex(line);
      fleet->VehicleBoxDblClick();
    }
  QMdiArea &area = *Form().MdiArea();
  ASSERT_EQ(area.subWindowList().size(), 8);
  const QRect frame = Form().geometry();
  const QRect space = area.viewport()->rect();

  Form().TileClick();
  Flush();
  EXPECT_EQ(Form().geometry(), frame);
  // Every window starts within the work space; one that is not larger
  // than it lies wholly within it.
  for (const QMdiSubWindow *sub : area.subWindowList()) {
    const QRect placed = sub->geometry();
    EXPECT_TRUE(space.contains(placed.topLeft())) << sub->windowTitle().toStdString();
    if (placed.width() <= space.width() && placed.height() <= space.height()) {
      EXPECT_TRUE(space.contains(placed)) << sub->windowTitle().toStdString();
    }
  }
  // The fleet windows, which can be small, share the space without overlap.
  EXPECT_FALSE(f->SubWindow()->geometry().intersects(g->SubWindow()->geometry()));
}

TEST_F(WorkSpaceTest, TitlesReadExactlyAsDesigned) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"Steam", {"Loco"}}}));
  TFleetForm *fleet = OpenFleet(*file, 0);
  ASSERT_TRUE(fleet);
  fleet->VehicleBox->SelectIndex(0);
  fleet->VehicleBoxDblClick();
  ASSERT_EQ(fleet->VehicleForms().size(), 1);
  EXPECT_EQ(ShownTitle(Form()), "KWY Editor 3.1 Beta0");
  EXPECT_EQ(file->windowTitle(), "a.kwy");
  EXPECT_EQ(fleet->windowTitle(), "[a.kwy] - Steam");
  EXPECT_EQ(fleet->VehicleForms()[0]->windowTitle(), "Loco");

  // A maximized document window's title joins the frame's, once.
  file->SubWindow()->showMaximized();
  Flush();
  EXPECT_EQ(ShownTitle(Form()), "KWY Editor 3.1 Beta0 - [a.kwy]");
  file->SetModified(true);
  Flush();
  EXPECT_EQ(ShownTitle(Form()), "KWY Editor 3.1 Beta0 - [a.kwy *]");
  file->SubWindow()->showNormal();
  Flush();
  EXPECT_EQ(ShownTitle(Form()), "KWY Editor 3.1 Beta0");

  // The dialogs' own captions, with nothing added.
  const QString importCaption = Text(texts::import::Caption);
  const QString moveCaption = Text(texts::move::Caption);
  const QString steamCaption = Text(texts::steam::Caption);
  auto *import = new TImportForm(Form().Context());
  Form().CreateEditorDialogs();
  EXPECT_EQ(ShownTitle(*import), importCaption);
  EXPECT_EQ(ShownTitle(*Form().MoveForm()), moveCaption);
  EXPECT_EQ(ShownTitle(*Form().SteamForm()), steamCaption);
}

TEST_F(WorkSpaceTest, EveryWindowShowsTheProgramsIcon) {
  TFileForm *file = Open(MakeDocument("a.kwy", {{"Steam", {}}}));
  TFleetForm *fleet = OpenFleet(*file, 0);
  ASSERT_TRUE(fleet);
  const QIcon icon = QApplication::windowIcon();
  // Every size, smallest first: the window system gets them in this order
  // (_NET_WM_ICON), whatever the order of the folders they are built from.
  const QList<QSize> sides{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  EXPECT_EQ(icon.availableSizes(), sides);
  // Each size is a picture of its own, not one scaled.
  EXPECT_EQ(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));
  EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
  for (const QWidget *window :
       {static_cast<QWidget *>(&Form()), static_cast<QWidget *>(file->SubWindow()),
        static_cast<QWidget *>(fleet->SubWindow())})
    EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey())
        << window->objectName().toStdString();
  EXPECT_EQ(QGuiApplication::desktopFileName(), "kwyedit");
}

namespace kwy::test {
namespace {

// A window opened while another is maximized comes up maximized over the
// whole work space, not at its design size in the corner.
TEST_F(WorkSpaceTest, AWindowOpenedBesideAMaximizedOneFillsTheWorkSpace) {
  Form().resize(900, 700);
  TFileForm *a = Open(MakeDocument("a.kwy", {{"F", {}}}));
  ASSERT_TRUE(a);
  a->SubWindow()->showMaximized();
  TFleetForm *fleet = OpenFleet(*a, 0);
  ASSERT_TRUE(fleet);
  QMdiSubWindow *sub = fleet->SubWindow();
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(sub->size(), Form().MdiArea()->viewport()->size());
}

} // namespace
} // namespace kwy::test
