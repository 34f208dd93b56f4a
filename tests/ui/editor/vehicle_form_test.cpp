/*
 * Drives the vehicle editor windows as a user would, through tabs, buttons, menus, keys, wheel and
 * mouse, and checks the resulting geometry, zoom, selection, images and vehicle data. A test makes
 * a vehicle, changes its flags or layers if needed, opens an editor on it and then compares what
 * the form, the shared tool panel or the recording host report. Changes made straight to an
 * already opened vehicle must be followed by the matching update call, because the tests then look
 * at the form's own state. Several editors may be open at once while there is one panel, so a
 * number of tests check which window the panel acts on and shows. The later tests use two free
 * helpers that speak in scroll box coordinates, so a mouse that stays still can be followed while
 * the views grow and move beneath it.
 */
#include "editor_fixture.h"

#include "render/paint_view.h"
#include "render/view_boxes.h"

#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

namespace kwy::test {
namespace {

class VehicleFormTest : public EditorFixture {
protected:
  // Reads the captions from left to right, so a comparison with a list checks the order and the
  // number of tabs at once. The form must have its tab bar named Tabs, as the result of the lookup
  // is used directly.
  static QStringList TabCaptions(TVehicleForm *form) {
    QStringList captions;
    QTabBar *tabs = form->findChild<QTabBar *>("Tabs");
    for (int i = 0; i < tabs->count(); ++i)
      captions << tabs->tabText(i);
    return captions;
  }
  // The rectangle is in the coordinates of the panel's parent widget, so rectangles of panels can
  // be compared with one another when they share that parent.
  static QRect PanelRect(TVehicleForm *form, const char *name) {
    return form->findChild<QFrame *>(name)->geometry();
  }
  // Goes by caption because a tab's index shifts when a layer is added or removed before it. A
  // caption that no tab has leaves the current tab as it is, so callers check the layer or zoom
  // afterwards.
  static void SelectTab(TVehicleForm *form, const QString &caption) {
    QTabBar *tabs = form->findChild<QTabBar *>("Tabs");
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == caption)
        tabs->setCurrentIndex(i);
  }
  // Looks in the tool panel and not in a form: the display and night radios exist once and serve
  // whichever editor is active.
  QRadioButton *Radio(const char *name) { return Find<QRadioButton>(panel, name); }
};

TEST_F(VehicleFormTest, ZoomTabsStayInLayerOrderWhateverOrderTheyAreAdded) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  EXPECT_EQ(TabCaptions(form), QStringList({Text(200)}));
  // Zoom 4 is made before zoom 2 on purpose. Tabs merely appended would then read 200, 202, 201 at
  // the next step, while the expected order is 200, 201, 202.
  vehicle.CreateLayer(LayerZoom4, LayerFill::ScaledUp);
  form->UpdateLayerTabs();
  EXPECT_EQ(TabCaptions(form), QStringList({Text(200), Text(202)}));
  vehicle.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  form->UpdateLayerTabs();
  EXPECT_EQ(TabCaptions(form), QStringList({Text(200), Text(201), Text(202)}));

  SelectTab(form, Text(202));
  EXPECT_EQ(form->Layer(), LayerZoom4);
  SelectTab(form, Text(201));
  EXPECT_EQ(form->Layer(), LayerZoom2);
  // A language change makes the zoom tabs anew and keeps the layer shown.
  form->ApplyLanguage(LanguageApply::Change);
  EXPECT_EQ(TabCaptions(form), QStringList({Text(200), Text(201), Text(202)}));
  EXPECT_EQ(form->Layer(), LayerZoom2);

  // The layer freed is the one being shown, so the update has to drop its tab and also move the
  // form to a layer that still exists.
  vehicle.FreeLayer(LayerZoom2);
  form->UpdateLayerTabs();
  EXPECT_EQ(TabCaptions(form), QStringList({Text(200), Text(202)}));
  EXPECT_EQ(form->Layer(), LayerNormal) << "a removed layer is no longer shown";
}

TEST_F(VehicleFormTest, LayoutsPlaceTheEndViewsBelowOrBesideTheSideViews) {
  TVehicle &vehicle = NewVehicle(); // 32 long, 14 high, 8 wide, front 9 high; zoom 4
  TVehicleForm *first = Open(vehicle);
  TVehicle &other = NewVehicle();
  TVehicleForm *second = Open(other);
  const QRect left = PanelRect(first, "pLeft");
  const QRect right = PanelRect(first, "pRight");
  // At zoom 4 the side view takes 32 * 4 = 128 by 14 * 4 = 56 pixels. With 11 for the arrow strip
  // and 4 more for the panel, that makes a panel of 143 by 60.
  EXPECT_EQ(left, QRect(8, 9, 4 + 11 + 128, 4 + 56));
  // QRect::bottom() is the last row inside the rectangle, here 9 + 60 - 1 = 68, so 1 is added
  // before the gap of 9. The right panel therefore starts at 78.
  EXPECT_EQ(right, QRect(8, left.bottom() + 1 + 9, 4 + 11 + 128, 4 + 56));
  // Roof (8 x 16), separator, front (8 x 9), arrow strip; no extra views.
  const int endHeight = 4 + 64 + 1 + 36 + 11;
  // The height is 4 + 16 * 4 + 1 + 9 * 4 + 11 = 116 and the width 4 + 8 * 4 = 36. The second end
  // panel follows after another gap of 9, at x = 8 + 36 + 9 = 53.
  EXPECT_EQ(PanelRect(first, "pS"), QRect(8, right.bottom() + 1 + 9, 4 + 32, endHeight));
  EXPECT_EQ(PanelRect(first, "pN"), QRect(8 + 36 + 9, right.bottom() + 1 + 9, 36, endHeight));

  // The layout menu of one editor re-arranges every editor.
  first->findChild<QAction *>("iLayout2")->trigger();
  // Layouts count from 0, so the menu item iLayout2 gives layout 1.
  EXPECT_EQ(panel->Layout(), 1);
  for (TVehicleForm *form : {first, second}) {
    // The end panels now start at the height of the left side panel. Its right() is 8 + 143 - 1 =
    // 150, which puts pS at x = 160 and pN at 160 + 36 + 9 = 205.
    EXPECT_EQ(PanelRect(form, "pS").topLeft(), QPoint(left.right() + 1 + 9, left.top()));
    EXPECT_EQ(PanelRect(form, "pN").topLeft(), QPoint(left.right() + 1 + 9 + 36 + 9, left.top()));
  }
  QMenu *menu = first->findChild<QMenu *>("Menu");
  // The signal is emitted by hand so that the menu brings its check marks up to date without being
  // opened on the screen.
  emit menu->aboutToShow();
  EXPECT_TRUE(first->findChild<QAction *>("iLayout2")->isChecked());
  EXPECT_FALSE(first->findChild<QAction *>("iLayout1")->isChecked());
}

TEST_F(VehicleFormTest, ExtraEndViewsLengthenTheEndPanelsAndSeparatorsNeedZoom) {
  TVehicle &vehicle = NewVehicle();
  // The flag is set before the form is opened, so the first layout already counts the extra views
  // and no update call is needed.
  vehicle.Flags[LayerNormal] |= FlagExtraFrontRear;
  TVehicleForm *form = Open(vehicle);
  const int plain = 4 + 64 + 1 + 36 + 11;
  // The plain panel is 116 high. The extra part adds 2 + 3 + 36 + 3 + 11 = 55, of which 36 is a
  // view of 9 rows at zoom 4, giving 171.
  EXPECT_EQ(PanelRect(form, "pS").height(), plain + 2 + 3 + 36 + 3 + 11);
  EXPECT_TRUE(form->findChild<QFrame *>("spS0")->isVisibleTo(form));

  vehicle.CreateLayer(LayerZoom4, LayerFill::ScaledUp);
  form->UpdateLayerTabs();
  SelectTab(form, Text(202)); // zoom 4 starts at ScreenZoom 1
  EXPECT_EQ(form->CurrentScreenZoom(), 1);
  // isVisibleTo asks whether the separator itself is hidden relative to the form, so the answer
  // does not depend on the form's window being on the screen.
  EXPECT_FALSE(form->findChild<QFrame *>("spS0")->isVisibleTo(form));
  EXPECT_FALSE(form->findChild<QFrame *>("spN0")->isVisibleTo(form));
  // The zoom 4 layer has four times the pixels each way, 32 * 4 by 14 * 4. At ScreenZoom 1 its box
  // is thus as large as that of the normal layer at ScreenZoom 4.
  EXPECT_EQ(form->Box(BoxLeft)->size(), QSize(128, 56));
}

TEST_F(VehicleFormTest, ZoomButtonsStopAtTheLimitsPerLayerAndPerWindow) {
  TVehicle &vehicle = NewVehicle();
  vehicle.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  TVehicleForm *form = Open(vehicle);
  auto *zoomIn = Find<QToolButton>(panel, "tbZoomIn");
  auto *zoomOut = Find<QToolButton>(panel, "tbZoomOut");
  EXPECT_EQ(form->CurrentScreenZoom(), 4);
  // Four clicks lead from 4 to the limit of 8. The other two must leave the zoom there.
  for (int i = 0; i < 6; ++i)
    panel->tbZoomInClick();
  EXPECT_EQ(form->CurrentScreenZoom(), 8);
  EXPECT_FALSE(zoomIn->isEnabled());
  EXPECT_TRUE(zoomOut->isEnabled());
  EXPECT_EQ(form->Box(BoxLeft)->size(), QSize(8 * 32, 8 * 14));

  // Changing the tab brings in that layer's own zoom, and the buttons must follow it: zooming in
  // was off at 8 and is on again at 2.
  SelectTab(form, Text(201));
  EXPECT_EQ(form->CurrentScreenZoom(), 2);
  EXPECT_TRUE(zoomIn->isEnabled());
  // The first click goes from 2 to 1, the second finds the lower limit and changes nothing.
  panel->tbZoomOutClick();
  panel->tbZoomOutClick();
  EXPECT_EQ(form->CurrentScreenZoom(), 1);
  EXPECT_FALSE(zoomOut->isEnabled());
  // The normal layer keeps the 8 it was left at, although the zoom 2 layer has been zoomed out
  // since.
  EXPECT_EQ(form->ScreenZoom(LayerNormal), 8);

  // The new window starts at its own zoom of 4 and becomes the active one, so both buttons turn
  // on. Going back to the first form, still at zoom 1 in its zoom 2 tab, turns zooming out off
  // again.
  TVehicle &other = NewVehicle();
  TVehicleForm *second = Open(other);
  EXPECT_EQ(second->CurrentScreenZoom(), 4);
  EXPECT_TRUE(zoomIn->isEnabled());
  EXPECT_TRUE(zoomOut->isEnabled());
  Activate(form);
  EXPECT_FALSE(zoomOut->isEnabled());
}

TEST_F(VehicleFormTest, DisplayVariantFallsBackToNormalWhenItStopsApplying) {
  TVehicle &vehicle = NewVehicle();
  // The variant with both needs both flags, left doors and the extra side. Taking either away must
  // make that choice unavailable.
  vehicle.Flags[LayerNormal] |= FlagDoorsLeft | FlagExtraSide;
  TVehicleForm *form = Open(vehicle);
  EXPECT_TRUE(Radio("rbDoors")->isEnabled());
  EXPECT_TRUE(Radio("rbBoth")->isEnabled());
  Radio("rbBoth")->click();
  EXPECT_EQ(form->DisplayMode(), DisplayBoth);
  // Both with left doors: the left panel light yellow, the right light green.
  const auto color = [&](const char *name) {
    return form->findChild<QFrame *>(name)->palette().color(QPalette::Window);
  };
  EXPECT_EQ(color("pLeft"), QColor(238, 230, 170));
  EXPECT_EQ(color("pRight"), QColor(172, 234, 180));

  // The flag is cleared behind the form's back while the variant that needs it is chosen.
  // UpdateDisplayChoices then has to disable two radios, move the check to the normal one and
  // recolour the panels. The extra side still applies, so its radio stays enabled.
  vehicle.Flags[LayerNormal] &= ~FlagDoorsLeft;
  form->UpdateDisplayChoices();
  EXPECT_FALSE(Radio("rbDoors")->isEnabled());
  EXPECT_FALSE(Radio("rbBoth")->isEnabled());
  EXPECT_TRUE(Radio("rbSide2")->isEnabled());
  EXPECT_TRUE(Radio("rbNormal")->isChecked());
  EXPECT_EQ(form->DisplayMode(), DisplayNormal);
  EXPECT_EQ(color("pLeft"), QColor(166, 202, 240));

  // Each window keeps its own variant; the radios show the active one's.
  Radio("rbSide2")->click();
  // A vehicle without the extra side cannot offer that variant. Opening it must change the shared
  // radios without touching the variant of the first window, which shows again when that one is
  // activated.
  TVehicle &plain = NewVehicle();
  TVehicleForm *second = Open(plain);
  EXPECT_TRUE(Radio("rbNormal")->isChecked());
  EXPECT_FALSE(Radio("rbSide2")->isEnabled());
  Activate(form);
  EXPECT_TRUE(Radio("rbSide2")->isChecked());
  EXPECT_EQ(second->DisplayMode(), DisplayNormal);
}

TEST_F(VehicleFormTest, SingleSelectionReachesEveryEditorByBoxTag) {
  TVehicle &a = NewVehicle();
  TVehicle &b = NewVehicle();
  TVehicle &c = NewVehicle();
  TVehicleForm *first = Open(a);
  TVehicleForm *second = Open(b);
  TVehicleForm *third = Open(c); // front-most
  // Tag and cell corners are enough to carry the selection over, since they do not depend on the
  // window it was made in.
  const SelectionCorners selection{BoxRoofN, BoxRoofN, 1, 2, 6, 7};
  third->SetSelection(selection);
  // The option is switched on first and its click handler run after it. The handler takes the
  // selection of the front-most editor, here the third, and gives it to the others.
  panel->SetSingleSelection(true);
  panel->cbSingleSelClick();
  for (TVehicleForm *form : {first, second}) {
    EXPECT_EQ(form->Selection().SelBox1, BoxRoofN);
    EXPECT_EQ(form->Selection().SelBox2, BoxRoofN);
    EXPECT_EQ(QPoint(form->Selection().x1, form->Selection().y1), QPoint(1, 2));
    EXPECT_EQ(QPoint(form->Selection().x2, form->Selection().y2), QPoint(6, 7));
  }
  // The frame shows at once in the other editors' roof boxes.
  EXPECT_NE(first->Box(BoxRoofN)->Image().pixel(4, 8), third->Box(BoxRoofS)->Image().pixel(4, 8));

  const SelectionCorners moved{BoxLeft, BoxLeft, 3, 3, 4, 4};
  // The second editor is not the front-most one here. CopySelectionToAll is given its source, so
  // the front-most window receives the selection too.
  second->SetSelection(moved);
  panel->CopySelectionToAll(second);
  EXPECT_EQ(first->Selection().SelBox1, BoxLeft);
  EXPECT_EQ(third->Selection().x2, 4);
}

TEST_F(VehicleFormTest, BoxesShowTheRenderersImageWithoutSmoothing) {
  TVehicle &vehicle = NewVehicle();
  ViewPixels left = vehicle.ViewBuffer(1, LayerNormal);
  // The bottom row alternates between two colours from cell to cell. Smoothing would mix
  // neighbours at these edges, and the comparisons below would then fail.
  for (int x = 0; x < 32; ++x)
    left.At(x, left.height - 1) = MakePixelWord(ColorNormal, 0x0000FF * (x % 2));
  TVehicleForm *form = Open(vehicle);
  // The expected image comes straight from the renderer, so the settings have to match those of a
  // newly opened form, or the images would differ for reasons unrelated to the box.
  ViewPaintSettings settings; // normal layer, ScreenZoom 4, daylight
  QImage expected;
  ASSERT_EQ(PaintView(expected, vehicle, BoxLeft, settings, ViewOverlay{}), PaintOutcome::Painted);
  ViewBox *box = form->Box(BoxLeft);
  EXPECT_EQ(box->Image(), expected);
  EXPECT_EQ(box->size(), expected.size());
  // QImage compares the format as well as the pixels, so the grabbed picture is brought to RGB32
  // first.
  EXPECT_EQ(box->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);

  // At twice the pixel density every image pixel is a sharp 2 x 2 square.
  QImage dense(box->size() * 2, QImage::Format_RGB32);
  dense.setDevicePixelRatio(2.0);
  box->render(&dense);
  // The counter d runs over the four dense pixels of one image pixel: d % 2 is the step across and
  // d / 2 the step down, so d = 3 is the lower right one. Taking one row in three still meets each
  // row of cells, as these are 4 pixels high.
  for (int y = 0; y < expected.height(); y += 3)
    for (int x = 0; x < expected.width(); ++x)
      for (int d = 0; d < 4; ++d)
        ASSERT_EQ(dense.pixel(2 * x + d % 2, 2 * y + d / 2), expected.pixel(x, y)) << x << "," << y;
}

TEST_F(VehicleFormTest, NightRadiosRepaintEveryEditor) {
  TVehicle &a = NewVehicle();
  TVehicle &b = NewVehicle();
  // Both vehicles get the same white pixel before their editors open, so that the pictures are
  // already painted with it.
  for (TVehicle *v : {&a, &b})
    v->ViewBuffer(3, LayerNormal).At(0, 0) = MakePixelWord(ColorNormal, 0xFFFFFF);
  TVehicleForm *first = Open(a);
  TVehicleForm *second = Open(b);
  EXPECT_EQ(first->Box(BoxFrontS)->Image().pixel(0, 0), qRgb(255, 255, 255));
  // One click on the shared panel has to repaint both windows, including the one that is not
  // active. The white pixel turns to 95 in each channel.
  Radio("rbNight0")->click();
  for (TVehicleForm *form : {first, second})
    EXPECT_EQ(form->Box(BoxFrontS)->Image().pixel(0, 0), qRgb(95, 95, 95));
}

TEST_F(VehicleFormTest, CtrlWheelZoomsAroundThePixelUnderTheMouse) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  // A window 150 wide cannot hold the side panel, which ends at 8 + 143 = 151 even before zooming.
  // The scroll box therefore has room to move the pixel back under the mouse.
  form->parentWidget()->resize(150, 300);
  // Layout and scroll ranges must have settled before positions are mapped, or the point noted
  // below would be out of date.
  QCoreApplication::processEvents();
  QScrollArea *scroll = form->findChild<QScrollArea *>("ScrollBox");
  ViewBox *box = form->Box(BoxLeft);
  const QPoint pos(101, 30); // pixel (25, 7) at ScreenZoom 4
  // The point is noted in the viewport's coordinates because the box itself moves and grows with
  // the zoom, while the mouse stays where it is on the screen.
  const QPoint inViewport = box->mapTo(scroll->viewport(), pos);
  // An angle delta of 120 is one notch of an ordinary wheel, and one notch must be one zoom step.
  QWheelEvent up(QPointF(pos), QPointF(box->mapToGlobal(pos)), QPoint(), QPoint(0, 120),
                 Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box, &up);
  EXPECT_EQ(form->CurrentScreenZoom(), 5);
  EXPECT_GT(scroll->horizontalScrollBar()->value(), 0);
  const QPoint after = box->mapFrom(scroll->viewport(), inViewport);
  // At zoom 5 pixel 25 covers 125 to 129 across and pixel 7 covers 35 to 39 down. The division
  // accepts any point within them, so rounding of the scroll position does no harm.
  EXPECT_EQ(after.x() / 5, 25);
  EXPECT_EQ(after.y() / 5, 7);
  EXPECT_TRUE(Find<QToolButton>(panel, "tbZoomIn")->isEnabled());

  // Without Ctrl the wheel scrolls and leaves the zoom.
  QWheelEvent plain(QPointF(pos), QPointF(box->mapToGlobal(pos)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box, &plain);
  EXPECT_EQ(form->CurrentScreenZoom(), 5);
}

TEST_F(VehicleFormTest, MouseEventsOfTheBoxesCarryTagButtonsAndPosition) {
  TVehicle &vehicle = NewVehicle();
  // Overrides the three mouse hooks and stores the events in the order they arrive, with a letter
  // for the hook. This shows what the boxes hand to the form without any tool acting on it.
  struct Recorder : TVehicleForm {
    using TVehicleForm::TVehicleForm;
    std::vector<std::pair<char, ViewMouseEvent>> events;
    void ViewMouseDown(const ViewMouseEvent &e) override { events.emplace_back('d', e); }
    void ViewMouseMove(const ViewMouseEvent &e) override { events.emplace_back('m', e); }
    void ViewMouseUp(const ViewMouseEvent &e) override { events.emplace_back('u', e); }
  };
  // Open is not used because the form has to be a Recorder. It is built with the main window's
  // context and then added as a child window by hand.
  auto *form = new Recorder(Form().Context(), vehicle, host);
  Form().AddChild(form);
  ViewBox *roof = form->Box(BoxRoofN);
  QTest::mousePress(roof, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
  QTest::mouseMove(roof, QPoint(7, 9));
  QTest::mouseRelease(roof, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 9));
  // The number of moves is left open, so the checks look at the first event and the last one,
  // which have to be the press and the release.
  ASSERT_GE(form->events.size(), 3u);
  const auto &[kind, press] = form->events.front();
  EXPECT_EQ(kind, 'd');
  EXPECT_EQ(press.tag, BoxRoofN);
  EXPECT_EQ(press.button, Qt::RightButton);
  // The buttons held down are a set of flags, so the right one is tested for with a mask, whereas
  // the button that caused the event is a single value.
  EXPECT_TRUE(press.buttons & Qt::RightButton);
  EXPECT_EQ(press.modifiers, Qt::ShiftModifier);
  EXPECT_EQ(press.pos, QPoint(5, 6));
  EXPECT_EQ(form->events.back().first, 'u');
  EXPECT_EQ(form->events.back().second.pos, QPoint(7, 9));
}

TEST_F(VehicleFormTest, ToolKeysWorkInTheEditorButNotWhileTyping) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  // Key events depend on the active window and on focus. Both are set up and waited for, so that a
  // failure below speaks of the tool keys and not of the window system.
  Form().activateWindow();
  QApplication::setActiveWindow(&Form());
  form->Box(BoxLeft)->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  // The pen comes last, so it is the current tool when the typing begins. The R typed there would
  // choose the rectangle if it got through to the tool keys.
  const std::pair<Qt::Key, Tool> keys[] = {{Qt::Key_L, Tool::Line},      {Qt::Key_R, Tool::Rect},
                                           {Qt::Key_F, Tool::Fill},      {Qt::Key_S, Tool::Select},
                                           {Qt::Key_K, Tool::ColorPick}, {Qt::Key_B, Tool::Pen}};
  for (const auto &[key, tool] : keys) {
    QTest::keyClick(form->Box(BoxLeft), key);
    EXPECT_EQ(panel->CurrentTool(), tool) << key;
  }
  QLineEdit *info = Find<QLineEdit>(form, "Info0");
  info->setFocus();
  QTest::keyClick(info, Qt::Key_R);
  EXPECT_EQ(panel->CurrentTool(), Tool::Pen);
  EXPECT_EQ(info->text(), "r");
  // The typed letter reaches the vehicle at once, without Enter or a change of focus.
  EXPECT_EQ(vehicle.Info[0], "r");
  // Escape without a steam placement pending changes nothing.
  const int changes = host.changes;
  QTest::keyClick(form->Box(BoxLeft), Qt::Key_Escape);
  EXPECT_EQ(host.changes, changes);
}

TEST_F(VehicleFormTest, EditMenuEnablingFollowsHistoryAndSelection) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  QMenu *edit = form->EditMenu();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->title(), Text(6));
  // Enabling is worked out when the menu is about to show, so the signal has to be sent again
  // after the state has changed.
  emit edit->aboutToShow();
  const auto item = [&](const char *name) { return form->findChild<QAction *>(name); };
  for (const char *name : {"iUndo", "iRedo", "iCopy", "iPaste"})
    EXPECT_FALSE(item(name)->isEnabled()) << name;
  EXPECT_TRUE(item("iSteam")->isEnabled());
  EXPECT_EQ(item("iUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(item("iShift")->text(), Text(75));
  // Nothing is undone, drawn or copied in between, so the selection alone turns copying and
  // pasting on.
  form->SetSelection({BoxLeft, BoxLeft, 0, 0, 2, 2});
  emit edit->aboutToShow();
  EXPECT_TRUE(item("iCopy")->isEnabled());
  EXPECT_TRUE(item("iPaste")->isEnabled());
}

TEST_F(VehicleFormTest, TransformMirrorsTheSelectionAndMarksModified) {
  TVehicle &vehicle = NewVehicle();
  vehicle.CreateLayer(LayerZoom2, LayerFill::ScaledUp);
  ViewPixels roof = vehicle.ViewBuffer(2, LayerZoom2);
  // One marked cell at the left end of the row. Mirroring columns 0 to 3 has to move it from 0 to
  // 3 and bring the transparent cell 3 to 0.
  roof.At(0, 0) = 0x00000011u;
  TVehicleForm *form = Open(vehicle);
  SelectTab(form, Text(201));
  form->SetSelection({BoxRoofS, BoxRoofS, 0, 0, 3, 0});
  // The selection was set from code, so the panel is told about it before its mirror button is
  // clicked.
  panel->UpdateSelectionInfo();
  QTest::mouseClick(Find<QPushButton>(panel, "bMirrorHor"), Qt::LeftButton);
  EXPECT_EQ(roof.At(3, 0), 0x00000011u);
  EXPECT_EQ(roof.At(0, 0), Transparent);
  EXPECT_EQ(host.changes, 1);
  // The modified mark belongs to a layer: drawing in zoom 2 must not mark zoom 4.
  EXPECT_TRUE(vehicle.ZoomModified[LayerZoom2]);
  EXPECT_FALSE(vehicle.ZoomModified[LayerZoom4]);
}

TEST_F(VehicleFormTest, CaptionPassesThroughTheAnsiCodePage) {
  TVehicle &vehicle = NewVehicle();
  vehicle.Info[0] = QString::fromUtf8("Lok \u0141 \u00e9");
  TVehicleForm *form = Open(vehicle);
  // The letter U+0141 has no place in the code page and turns into a question mark, while U+00E9
  // survives. The vehicle's own text was given with both.
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Lok ? \u00e9"));
}

TEST_F(VehicleFormTest, BottomPanelHidesBehindItsStrip) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  QFrame *props = Find<QFrame>(form, "PropsPanel");
  QFrame *strip = Find<QFrame>(form, "pShow");
  EXPECT_TRUE(props->isVisible());
  EXPECT_FALSE(strip->isVisible());
  // Panel and strip take turns: hiding one shows the other, and the button on the strip reverses
  // it.
  QTest::mouseClick(Find<QToolButton>(form, "bHide"), Qt::LeftButton);
  EXPECT_FALSE(props->isVisible());
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->height(), 15);
  EXPECT_EQ(Find<QPushButton>(form, "bShow")->text(), Text(203));
  QTest::mouseClick(Find<QPushButton>(form, "bShow"), Qt::LeftButton);
  // Lets the layout run after the panel is back, as the checks below read widths and positions.
  QCoreApplication::processEvents();
  EXPECT_TRUE(props->isVisible());
  EXPECT_FALSE(strip->isVisible());

  // The info edits keep the panel's width less 7; the buttons its top right.
  QWidget *info = Find<QWidget>(form, "InfoPanel");
  EXPECT_EQ(Find<QLineEdit>(form, "Info4")->width(), info->width() - 7);
  QToolButton *menu = Find<QToolButton>(form, "bMenu");
  // QRect::right() is x + width - 1, so a button flush with the panel's edge ends at width - 1,
  // and the hide button next to it ends one pixel before the menu button begins.
  EXPECT_EQ(menu->geometry().right(), info->width() - 1);
  EXPECT_EQ(Find<QToolButton>(form, "bHide")->geometry().right(), menu->x() - 1);
}

TEST_F(VehicleFormTest, ClosingAsksNothingAndLeavesTheFleetWindowsList) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  // The window around the form is closed, as a user would do it. Afterwards the form is compared
  // by address and not used, so the check does not need it to be alive.
  form->parentWidget()->close();
  ASSERT_EQ(host.closed.size(), 1u);
  EXPECT_EQ(host.closed.front(), form);
  EXPECT_TRUE(prompter.Records().empty());
}

} // namespace
} // namespace kwy::test

namespace kwy::test {
namespace {

// A notch of Ctrl+wheel over box `tag` at the point `inViewport` of the
// scroll box, wherever the box lies now.
void CtrlWheel(TVehicleForm *form, int tag, QPoint inViewport, int notches = 1) {
  QScrollArea *scroll = form->findChild<QScrollArea *>("ScrollBox");
  ViewBox *box = form->Box(tag);
  // Worked out anew at each call, because the zoom before may have moved the box. Repeated calls
  // with the same point thus act like a mouse at rest. A negative notch count turns the wheel the
  // other way.
  const QPoint pos = box->mapFrom(scroll->viewport(), inViewport);
  QWheelEvent wheel(QPointF(pos), QPointF(box->mapToGlobal(pos)), QPoint(),
                    QPoint(0, 120 * notches), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(box, &wheel);
}

// The cell of box `tag` under the point `inViewport` of the scroll box.
QPoint CellUnder(TVehicleForm *form, int tag, QPoint inViewport) {
  QScrollArea *scroll = form->findChild<QScrollArea *>("ScrollBox");
  const QPoint pos = form->Box(tag)->mapFrom(scroll->viewport(), inViewport);
  const int zoom = form->CurrentScreenZoom();
  // Whole division turns a position into a cell: (122, 22) at zoom 4 is cell (30, 5). It cuts
  // towards zero, so points just left of or above the box also give 0.
  return {pos.x() / zoom, pos.y() / zoom};
}

TEST_F(VehicleFormTest, CtrlWheelKeepsTheCellUnderTheMouseWhereverTheLayoutAllows) {
  // A short vehicle: at zoom 4 its views fit the scroll box both ways, and up
  // to zoom 5 they still fit it from top to bottom.
  TVehicle &vehicle = NewVehicle();
  vehicle.Length = 48;
  TVehicleForm *form = Open(vehicle);
  form->parentWidget()->resize(form->parentWidget()->width(), 620);
  QCoreApplication::processEvents();
  QScrollArea *scroll = form->findChild<QScrollArea *>("ScrollBox");
  // The added 2 aims at the middle of a cell 4 pixels wide, giving (122, 22) in the box, so a
  // shift of one pixel does not change the cell.
  const QPoint mouse = form->Box(BoxLeft)->mapTo(scroll->viewport(), QPoint(30 * 4 + 2, 5 * 4 + 2));
  ASSERT_EQ(CellUnder(form, BoxLeft, mouse), QPoint(30, 5));
  for (int notch = 0; notch < 4; ++notch)
    CtrlWheel(form, BoxLeft, mouse);
  ASSERT_EQ(form->CurrentScreenZoom(), 8);
  // These two conditions are what the test is about: room to scroll down and none across. If the
  // window's size ever gave anything else, the expectations below would mean nothing.
  ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
  ASSERT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
  // From top to bottom the views outgrew the scroll box on the way: the row
  // first under the mouse is back under it.
  EXPECT_EQ(CellUnder(form, BoxLeft, mouse).y(), 5);
  // Across, the views are still narrower than the scroll box, which cannot
  // scroll: the box keeps its place in the layout and grows to the right, so
  // the mouse, 122 screen pixels into it, is over cell 15 at zoom 8.
  EXPECT_EQ(CellUnder(form, BoxLeft, mouse).x(), 15);

  // Zooming back out at the same place comes back to the same cell.
  for (int notch = 0; notch < 4; ++notch)
    CtrlWheel(form, BoxLeft, mouse, -1);
  EXPECT_EQ(CellUnder(form, BoxLeft, mouse), QPoint(30, 5));
}

TEST_F(VehicleFormTest, ZoomKeysZoomAroundTheCellUnderTheMouse) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  form->parentWidget()->resize(150, 300);
  QCoreApplication::processEvents();
  QScrollArea *scroll = form->findChild<QScrollArea *>("ScrollBox");
  ViewBox *box = form->Box(BoxLeft);
  const QPoint mouse = box->mapTo(scroll->viewport(), QPoint(101, 30)); // cell (25, 7)
  // Key events carry no position, so the form has to learn from this move where the mouse is.
  QTest::mouseMove(box, QPoint(101, 30));
  QTest::keyClick(box, Qt::Key_Plus);
  EXPECT_EQ(form->CurrentScreenZoom(), 5);
  EXPECT_EQ(CellUnder(form, BoxLeft, mouse), QPoint(25, 7));
  QTest::keyClick(box, Qt::Key_Minus);
  // Two steps from 5 lead to 3, past the starting zoom, to show that the keys move one step at a
  // time.
  QTest::keyClick(box, Qt::Key_Minus);
  EXPECT_EQ(form->CurrentScreenZoom(), 3);
  QTest::keyClick(box, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(form->CurrentScreenZoom(), 1);
  QTest::keyClick(box, Qt::Key_Minus); // no smaller zoom
  EXPECT_EQ(form->CurrentScreenZoom(), 1);
  EXPECT_TRUE(Find<QToolButton>(panel, "tbZoomIn")->isEnabled());
  EXPECT_FALSE(Find<QToolButton>(panel, "tbZoomOut")->isEnabled());
  EXPECT_TRUE(prompter.Records().empty());
}

// Fault: the keys zoomed around where the mouse was before the last zoom,
// so that every further step drifted from the cell. Keys and wheel share one
// rule: the cell under the mouse stays under it.
TEST_F(VehicleFormTest, ZoomKeysKeepTheCellUnderTheMouseAsTheWheelDoes) {
  for (const bool keys : {true, false}) {
    SCOPED_TRACE(keys ? "keys" : "wheel");
    // Each pass takes a new vehicle and editor, so the wheel starts from the same zoom and scroll
    // position as the keys did.
    TVehicle &vehicle = NewVehicle();
    vehicle.Length = 256;
    vehicle.SideHeight[LayerNormal] = 12;
    TVehicleForm *form = Open(vehicle);
    form->parentWidget()->resize(900, 700);
    QCoreApplication::processEvents();
    QScrollArea *scroll = form->findChild<QScrollArea *>("ScrollBox");
    // Cell 200 lies 802 pixels into the box, so the view is scrolled first to bring it into the
    // viewport, which the assertion below confirms.
    scroll->horizontalScrollBar()->setValue(400);
    ViewBox *box = form->Box(BoxLeft);
    const QPoint mouse = box->mapTo(scroll->viewport(), QPoint(200 * 4 + 2, 6 * 4 + 2));
    ASSERT_TRUE(scroll->viewport()->rect().contains(mouse));
    // The mouse is moved once for all eight steps. The zoom runs 5, 6, 7, 8, 7, 6, 5, 4 and the
    // cell has to hold at each of them.
    QTest::mouseMove(box, QPoint(200 * 4 + 2, 6 * 4 + 2));
    for (const int step : {1, 1, 1, 1, -1, -1, -1, -1}) {
      if (keys)
        QTest::keyClick(box, step > 0 ? Qt::Key_Plus : Qt::Key_Minus);
      else
        CtrlWheel(form, BoxLeft, mouse, step);
      EXPECT_EQ(CellUnder(form, BoxLeft, mouse), QPoint(200, 6))
          << "at zoom " << form->CurrentScreenZoom();
    }
    EXPECT_EQ(form->CurrentScreenZoom(), 4);
    form->CloseWindow();
  }
}

// Without the mouse over a view the keys zoom about the middle of what the
// scroll box shows.
TEST_F(VehicleFormTest, WithoutTheMouseTheKeysZoomAboutTheMiddle) {
  TVehicle &vehicle = NewVehicle();
  vehicle.Length = 256;
  TVehicleForm *form = Open(vehicle);
  form->parentWidget()->resize(700, 500);
  QCoreApplication::processEvents();
  QScrollArea *scroll = form->findChild<QScrollArea *>("ScrollBox");
  scroll->horizontalScrollBar()->setValue(300);
  const QPoint middle = scroll->viewport()->rect().center();
  const QPoint cell = CellUnder(form, BoxLeft, middle);
  // A point left of the box would also give cell 0, so a larger number proves that the middle
  // really lies over the view.
  ASSERT_GT(cell.x(), 0);
  // The mouse went from a box onto the background between the panels, and
  // then out of the scroll box.
  QWidget *background = form->findChild<QWidget *>("ScrollContent");
  // Puts the mouse on a box and takes it off again, to a spot 4 pixels above it. For "out" the
  // viewport gets a Leave event as well. The position remembered from the box must not be used
  // after either.
  const auto away = [&](const char *what) {
    QTest::mouseMove(form->Box(BoxLeft), QPoint(2, 2));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->Box(BoxLeft), &leave);
    QTest::mouseMove(background, form->Box(BoxLeft)->mapTo(background, QPoint(2, -4)));
    if (std::string(what) == "out") {
      QEvent out(QEvent::Leave);
      QApplication::sendEvent(scroll->viewport(), &out);
    }
  };
  for (const char *what : {"background", "out"}) {
    SCOPED_TRACE(what);
    away(what);
    // The keys go to the form itself, so no box has the focus. The steps 5, 6, 5, 4 end where they
    // began, and the second case starts from the same zoom.
    form->setFocus();
    for (const int step : {1, 1, -1, -1}) {
      QTest::keyClick(form, step > 0 ? Qt::Key_Plus : Qt::Key_Minus);
      EXPECT_EQ(CellUnder(form, BoxLeft, middle).x(), cell.x())
          << "at zoom " << form->CurrentScreenZoom();
    }
  }
}

TEST_F(VehicleFormTest, TheViewMenuZoomsAndShowsItsKeys) {
  TVehicle &vehicle = NewVehicle();
  TVehicleForm *form = Open(vehicle);
  // File, Edit, View, Options: the editor's View menu follows its Edit menu.
  const QList<QAction *> menus = Form().menuBar()->actions();
  ASSERT_GE(menus.size(), 4);
  EXPECT_EQ(menus[1], form->EditMenu()->menuAction());
  QMenu *view = form->findChild<QMenu *>("mView");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(menus[2], view->menuAction());
  EXPECT_EQ(view->title(), Text(80));
  const auto item = [form](const char *name) { return form->findChild<QAction *>(name); };
  // Qt shows what follows the tab in a menu text in the shortcut column. The two zoom items list
  // their keys this way, while the actual size item has a real shortcut.
  EXPECT_EQ(item("iZoomIn")->text(), Text(81) + "\t+, Ctrl++");
  EXPECT_EQ(item("iZoomOut")->text(), Text(82) + "\t-, Ctrl+-");
  EXPECT_EQ(item("iActualSize")->text(), Text(83));
  EXPECT_EQ(item("iActualSize")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  item("iZoomIn")->trigger();
  EXPECT_EQ(form->CurrentScreenZoom(), 5);
  QTest::keyClick(form->Box(BoxLeft), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(form->CurrentScreenZoom(), 6);
  QTest::keyClick(form->Box(BoxLeft), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(form->CurrentScreenZoom(), 5);
  item("iActualSize")->trigger();
  EXPECT_EQ(form->CurrentScreenZoom(), 1);
  // Enabling is refreshed as the menu opens. At zoom 1 the items for zooming out and for actual
  // size have nothing left to do, and triggering the former leaves the zoom at 1.
  emit view->aboutToShow();
  EXPECT_FALSE(item("iZoomOut")->isEnabled());
  EXPECT_FALSE(item("iActualSize")->isEnabled());
  EXPECT_TRUE(item("iZoomIn")->isEnabled());
  item("iZoomOut")->trigger();
  EXPECT_EQ(form->CurrentScreenZoom(), 1);
}

} // namespace
} // namespace kwy::test
