#include "ui/editor/vehicle_form.h"

#include "core/codec/view_scan.h"
#include "core/files/zoom_file.h"
#include "core/lang/texts/editor.h"
#include "core/lang/texts/menu.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/scale.h"
#include "core/pixels/transform.h"
#include "core/platform/code_page.h"
#include "core/prompt/prompter.h"
#include "core/tools/pixel_readout.h"
#include "render/display_color.h"
#include "render/paint_view.h"
#include "render/view_boxes.h"
#include "ui/common/document_shell.h"
#include "ui/common/menu_item.h"
#include "ui/dialogs/move_form.h"
#include "ui/dialogs/scale_form.h"
#include "ui/dialogs/steam_form.h"
#include "ui/editor/editor_host.h"
#include "ui/editor/image_clipboard.h"
#include "ui/editor/info_panel.h"
#include "ui/pictures/arrow_picture.h"
#include "ui/pictures/tool_cursors.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegion>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <new>

namespace kwy {
namespace {

const QSize DesignSize(704, 564);
constexpr int PageControlWidth = 276;
constexpr int PropsPanelBorder = 3;
constexpr int ShowStripHeight = 15;

const QColor ScrollBoxColor(0, 0, 128);
const QColor ViewFrameColor(0, 112, 0);
const QColor SeparatorColor(0, 0, 0);

// A framed panel draws its raised or sunken edge from Light, Dark and Mid, so these are derived
// from the same colour. Without autoFillBackground a child widget would let its parent's
// background show through.
void Fill(QWidget *widget, const QColor &color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Light, color.lighter(150));
  palette.setColor(QPalette::Dark, color.darker(170));
  palette.setColor(QPalette::Mid, color.darker(130));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The line width is the BorderWidth that PlaceSidePanel and PlaceEndPanel count for every edge.
// Another width here would make the frame and its contents overlap or leave a gap.
QFrame *Frame(QWidget *parent, const QString &name, QFrame::Shadow shadow, const QColor &color) {
  auto *frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameStyle(QFrame::Panel | shadow);
  frame->setLineWidth(TVehicleForm::BorderWidth);
  Fill(frame, color);
  return frame;
}

// The caption of the tab of `layer`.
int TabText(int layer) {
  return layer == LayerZoom4   ? texts::editor::Zoom4Tab
         : layer == LayerZoom2 ? texts::editor::Zoom2Tab
                               : texts::editor::NormalTab;
}

ArrowPicture *Arrow(ArrowDirection direction, QWidget *parent, const char *name) {
  auto *arrow = new ArrowPicture(direction, parent);
  arrow->setObjectName(name);
  arrow->setAccessibleName(name);
  return arrow;
}

// The boxes by tag with their component names.
constexpr std::array<const char *, BoxCount> BoxNames = {"vRight", "vLeft",  "vRoofS",   "vFrontS",
                                                         "vRoofN", "vRearN", "v2FrontN", "v2RearS"};

} // namespace

// The Edit menu's items with keys, and their keys.
std::array<std::pair<QAction *, QList<QKeySequence>>, 8>
TVehicleForm::EditKeys(const TVehicleForm &form) {
  // Redo: Ctrl+Y as designed, and Ctrl+Shift+Z as other programs have it;
  // Deselect by either of the keys painting programs use.
  return {{{form.iUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
           {form.iRedo,
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
           {form.iCut, {QKeySequence(Qt::CTRL | Qt::Key_X)}},
           {form.iCopy, {QKeySequence(Qt::CTRL | Qt::Key_C)}},
           {form.iPaste, {QKeySequence(Qt::CTRL | Qt::Key_V)}},
           {form.iDelete, {QKeySequence(Qt::Key_Delete)}},
           {form.iSelectAll, {QKeySequence(Qt::CTRL | Qt::Key_A)}},
           {form.iDeselect,
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_D)}}}};
}

// The vehicle is edited in place and belongs to the document, so it has to stay alive as long as
// this window can paint or edit it.
TVehicleForm::TVehicleForm(const WindowContext &context, TVehicle &vehicle, EditorHost &host)
    : TMdiChild(context, VehicleFormTag), vehicle_(vehicle), host_(&host), panel_(context.panel) {
  // The window shows every layer as soon as it paints: they are made here,
  // before anything of the window exists, so that running out of memory
  // ends the opening with nothing made (the application tells it) and never
  // reaches a paint.
  vehicle_.MakeLayers();
  setObjectName("VehicleForm");
  resize(DesignSize);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Tabs = new QTabBar(this);
  Tabs->setObjectName("Tabs");
  Tabs->setExpanding(false);
  Tabs->setDrawBase(true);
  column->addWidget(Tabs);
  BuildViews();
  column->addWidget(ScrollBox, 1);
  BuildBottomPanel();
  column->addWidget(PropsPanel);
  // PropsPanel and this strip share the bottom of the window: one of the two is visible, and bHide
  // and bShow swap them.
  column->addWidget(pShow);
  BuildMenus();
  BuildShortcuts();
  connect(Tabs, &QTabBar::currentChanged, this, [this] { TabsChange(); });

  SetViewCursor(panel_.CurrentCursor());
  undo_.ClearUndo();
  // Besides setting texts this makes the first tab and loads the properties, so all widgets, menus
  // and pages must exist before it.
  ApplyLanguage(LanguageApply::Create);
  UpdateLayerTabs();
}

TVehicleForm::~TVehicleForm() {
  // The dialogs outlive every editor; they must not keep this one.
  if (TSteamForm *steam = Context().dialogs.steam)
    steam->DetachEditor(*this);
  if (TMoveForm *move = Context().dialogs.move)
    move->DetachEditor(*this);
  undo_.ClearUndo();
}

QSize TVehicleForm::sizeHint() const { return DesignSize; }

void TVehicleForm::BuildViews() {
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName("ScrollBox");
  ScrollBox->setFrameShape(QFrame::NoFrame);
  ScrollBox->setWidgetResizable(false);
  Fill(ScrollBox->viewport(), ScrollBoxColor);
  scrollContent_ = new QWidget;
  scrollContent_->setObjectName("ScrollContent");
  Fill(scrollContent_, ScrollBoxColor);
  ScrollBox->setWidget(scrollContent_);
  ScrollBox->horizontalScrollBar()->setTracking(true);
  ScrollBox->verticalScrollBar()->setTracking(true);
  // Scrolled under a still mouse, the readout follows.
  for (QScrollBar *bar : {ScrollBox->horizontalScrollBar(), ScrollBox->verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, &TVehicleForm::RefreshReadout);

  pLeft = MakeSidePanel("pLeft", BoxLeft, "imgLeft", ArrowDirection::Left);
  pRight = MakeSidePanel("pRight", BoxRight, "imgRight", ArrowDirection::Right);
  pS = MakeEndPanel("pS", BoxRoofS, BoxFrontS, Box2FrontN, "spS0", "imgS", "img2N");
  pN = MakeEndPanel("pN", BoxRoofN, BoxRearN, Box2RearS, "spN0", "imgN", "img2S");
  pLeft.outer->move(FirstPanelPos);
  for (ViewBox *box : ViewBoxes) {
    connect(box, &ViewBox::MousePressed, this, &TVehicleForm::ViewMouseDown);
    connect(box, &ViewBox::MouseMoved, this, &TVehicleForm::ViewMouseMove);
    connect(box, &ViewBox::MouseReleased, this, &TVehicleForm::ViewMouseUp);
    connect(box, &ViewBox::ZoomWheel, this, [this](int tag, QPoint pos, int steps) {
      PointerSeen(tag, pos);
      ZoomAround(tag, pos, steps);
    });
    connect(box, &ViewBox::PointerLeft, this, &TVehicleForm::PointerLeft);
    connect(box, &ViewBox::ArrowPressed, this, &TVehicleForm::ArrowPressed);
  }
  // The mouse over the background and the panels around the boxes, and
  // leaving the scroll box: where it is while no box sees it.
  QList<QWidget *> around = scrollContent_->findChildren<QWidget *>();
  around << scrollContent_ << ScrollBox->viewport();
  for (QWidget *widget : around) {
    if (qobject_cast<ViewBox *>(widget))
      continue;
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
  }
}

bool TVehicleForm::eventFilter(QObject *watched, QEvent *event) {
  auto *widget = qobject_cast<QWidget *>(watched);
  if (!widget || !ScrollBox)
    return false;
  if (event->type() == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    pointerInViewport_ = widget->mapTo(ScrollBox->viewport(), at);
    RefreshReadout();
  } else if (event->type() == QEvent::Leave && widget == ScrollBox->viewport()) {
    pointerInViewport_.reset();
    RefreshReadout();
  }
  return false;
}

// Builds the widgets without any geometry, since sizes depend on the layer and zoom;
// PlaceSidePanel sets them. The tag indexes BoxNames and ViewBoxes alike, so a wrong tag would
// replace another view's box.
TVehicleForm::SidePanel TVehicleForm::MakeSidePanel(const char *name, int tag,
                                                    const char *arrowName, ArrowDirection arrow) {
  SidePanel p;
  p.outer = Frame(scrollContent_, name, QFrame::Raised, QColor(166, 202, 240));
  p.arrow = Arrow(arrow, p.outer, arrowName);
  p.inner = Frame(p.outer, QString(name) + "View", QFrame::Sunken, ViewFrameColor);
  ViewBoxes[tag] = new ViewBox(tag, BoxNames[tag], *this, p.inner);
  return p;
}

// The roof and end views share one sunken frame with a thin separator between them, while the
// extra end view gets a frame of its own. PlaceEndPanel sets all positions, so the order of
// creation here does not decide where things appear.
TVehicleForm::EndPanel TVehicleForm::MakeEndPanel(const char *name, int roof, int end, int extra,
                                                  const char *separator, const char *arrow,
                                                  const char *arrow2) {
  EndPanel p;
  p.outer = Frame(scrollContent_, name, QFrame::Raised, QColor(166, 202, 240));
  p.inner = Frame(p.outer, QString(name) + "View", QFrame::Sunken, ViewFrameColor);
  ViewBoxes[roof] = new ViewBox(roof, BoxNames[roof], *this, p.inner);
  p.separator = new QFrame(p.inner);
  p.separator->setObjectName(separator);
  Fill(p.separator, SeparatorColor);
  ViewBoxes[end] = new ViewBox(end, BoxNames[end], *this, p.inner);
  p.arrow = Arrow(ArrowDirection::Down, p.outer, arrow);
  p.inner2 = Frame(p.outer, QString(name) + "ExtraView", QFrame::Sunken, ViewFrameColor);
  ViewBoxes[extra] = new ViewBox(extra, BoxNames[extra], *this, p.inner2);
  p.arrow2 = Arrow(ArrowDirection::Up, p.outer, arrow2);
  return p;
}

void TVehicleForm::BuildBottomPanel() {
  PropsPanel = new QFrame(this);
  PropsPanel->setObjectName("PropsPanel");
  PropsPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  PropsPanel->setLineWidth(PropsPanelBorder);
  auto *row = new QHBoxLayout(PropsPanel);
  row->setContentsMargins(PropsPanelBorder, PropsPanelBorder, PropsPanelBorder, PropsPanelBorder);
  row->setSpacing(0);
  PageControl = new QTabWidget(PropsPanel);
  PageControl->setObjectName("PageControl");
  // At least the designed width; wider where the texts of the pages need it.
  PageControl->setMinimumWidth(PageControlWidth);
  // The width is fixed so that spare room goes to the info panel, which is added with a stretch of
  // 1.
  PageControl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  // The pages' controls (sizes, flags, zoom layers) are set up by the
  // property pages; LoadProperties fills them from the vehicle.
  SizeSheet = new QWidget;
  SizeSheet->setObjectName("SizeSheet");
  GenPropsSheet = new QWidget;
  GenPropsSheet->setObjectName("GenPropsSheet");
  DispPropsSheet = new QWidget;
  DispPropsSheet->setObjectName("DispPropsSheet");
  PageControl->addTab(SizeSheet, QString());
  PageControl->addTab(GenPropsSheet, QString());
  PageControl->addTab(DispPropsSheet, QString());
  row->addWidget(PageControl);
  infoPanel_ = new InfoPanel(PropsPanel);
  row->addWidget(infoPanel_, 1);
  // The pages are handed the three sheets and the Info control, so those must be made first. The
  // lookup passed in ignores the requested mode and reads through ToolPanel::Text, which keeps
  // entries, so that another editor window can read the same texts again.
  props_ = new PropertyPages(
      SizeSheet, GenPropsSheet, DispPropsSheet, infoPanel_->Info, *this,
      [this](int number, LangEntry) { return panel_.Text(number); }, panel_.Prompts(), this);
  connect(infoPanel_->bHide, &QToolButton::clicked, this, &TVehicleForm::bHideClick);
  connect(infoPanel_->bMenu, &QToolButton::clicked, this, &TVehicleForm::bMenuClick);

  pShow = new QFrame(this);
  pShow->setObjectName("pShow");
  pShow->setFixedHeight(ShowStripHeight);
  auto *strip = new QHBoxLayout(pShow);
  strip->setContentsMargins(0, 0, 0, 0);
  bShow = new QPushButton(pShow);
  bShow->setObjectName("bShow");
  bShow->setFlat(true);
  bShow->setFixedHeight(ShowStripHeight);
  strip->addWidget(bShow);
  connect(bShow, &QPushButton::clicked, this, &TVehicleForm::bShowClick);
  pShow->hide();
}

void TVehicleForm::BuildMenus() {
  Menu = new QMenu(this);
  Menu->setObjectName("Menu");
  auto *layouts = new QActionGroup(Menu);
  iLayout1 = Menu->addAction(QString());
  iLayout1->setObjectName("iLayout1");
  iLayout2 = Menu->addAction(QString());
  iLayout2->setObjectName("iLayout2");
  for (QAction *item : {iLayout1, iLayout2}) {
    item->setCheckable(true);
    layouts->addAction(item);
  }
  connect(Menu, &QMenu::aboutToShow, this, [this] {
    iLayout1->setChecked(panel_.Layout() == 0);
    iLayout2->setChecked(panel_.Layout() == 1);
  });
  connect(iLayout1, &QAction::triggered, this, [this] {
    panel_.SetLayout(0);
    ArrangeViews();
  });
  connect(iLayout2, &QAction::triggered, this, [this] {
    panel_.SetLayout(1);
    ArrangeViews();
  });

  mEdit = new QMenu(this);
  mEdit->setObjectName("mEdit");
  iUndo = AddMenuItem(mEdit, "iUndo", this, &TVehicleForm::iUndoClick);
  iRedo = AddMenuItem(mEdit, "iRedo", this, &TVehicleForm::iRedoClick);
  mEdit->addSeparator();
  iCut = AddMenuItem(mEdit, "iCut", this, &TVehicleForm::CutSelection);
  iCopy = AddMenuItem(mEdit, "iCopy", this, &TVehicleForm::CopySelection);
  iPaste = AddMenuItem(mEdit, "iPaste", this, &TVehicleForm::PasteSelection);
  iDelete = AddMenuItem(mEdit, "iDelete", this, &TVehicleForm::DeleteSelection);
  iSelectAll = AddMenuItem(mEdit, "iSelectAll", this, &TVehicleForm::SelectAll);
  iDeselect = AddMenuItem(mEdit, "iDeselect", this, &TVehicleForm::Deselect);
  mEdit->addSeparator();
  iSteam = AddMenuItem(mEdit, "iSteam", this, &TVehicleForm::iSteamClick);
  iShift = AddMenuItem(mEdit, "iShift", this, &TVehicleForm::iShiftClick);
  mEdit->addSeparator();
  iExportViews = AddMenuItem(mEdit, "iExportViews", this, &TVehicleForm::iExportViewsClick);
  iImportViews = AddMenuItem(mEdit, "iImportViews", this, &TVehicleForm::iImportViewsClick);
  mEdit->addSeparator();
  iRedrawScale = AddMenuItem(mEdit, "iRedrawScale", this, &TVehicleForm::iRedrawScaleClick);
  // The menu shows the keys; the editor's own short-cuts act on them, so that
  // only the editor with the focus answers and the enabling is fresh.
  for (const auto &[item, keys] : EditKeys(*this)) {
    SetItemKeys(item, keys);
    item->setShortcutContext(Qt::WidgetShortcut);
  }
  connect(mEdit, &QMenu::aboutToShow, this, &TVehicleForm::UpdateEditMenu);
  BuildViewMenu();
}

void TVehicleForm::BuildViewMenu() {
  mView = new QMenu(this);
  mView->setObjectName("mView");
  iZoomIn = mView->addAction(QString());
  iZoomIn->setObjectName("iZoomIn");
  connect(iZoomIn, &QAction::triggered, this, [this] { ZoomKey(1); });
  iZoomOut = mView->addAction(QString());
  iZoomOut->setObjectName("iZoomOut");
  connect(iZoomOut, &QAction::triggered, this, [this] { ZoomKey(-1); });
  iActualSize = mView->addAction(QString());
  iActualSize->setObjectName("iActualSize");
  connect(iActualSize, &QAction::triggered, this,
          [this] { ZoomKey(ToolPanel::MinScreenZoom - CurrentScreenZoom()); });
  // As in the Edit menu, the items show their keys and the editor's own
  // short-cuts act on them.
  const std::pair<QAction *, QList<QKeySequence>> keys[] = {
      {iZoomIn, ToolPanel::ZoomKeys(1)},
      {iZoomOut, ToolPanel::ZoomKeys(-1)},
      {iActualSize, {ToolPanel::ActualSizeKey()}}};
  for (const auto &[item, sequences] : keys) {
    SetItemKeys(item, sequences);
    item->setShortcutContext(Qt::WidgetShortcut);
  }
  connect(mView, &QMenu::aboutToShow, this, [this] {
    const int zoom = CurrentScreenZoom();
    iZoomIn->setEnabled(zoom < ToolPanel::MaxScreenZoom);
    iZoomOut->setEnabled(zoom > ToolPanel::MinScreenZoom);
    iActualSize->setEnabled(zoom != ToolPanel::MinScreenZoom);
  });
}

void TVehicleForm::BuildShortcuts() {
  const auto shortcut = [this](QKeySequence keys, auto handler) {
    auto *s = new QShortcut(keys, this);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, handler);
  };
  // The Edit menu's keys act as its items do while enabled.
  for (const auto &[item, keys] : EditKeys(*this))
    for (const QKeySequence &key : keys)
      shortcut(key, [this, item = item] {
        UpdateEditMenu();
        if (item->isEnabled())
          item->trigger();
      });
  // The zoom keys the View menu shows, and those of keyboards where + needs
  // Shift or lies on the keypad; an edit box takes its typing keys first,
  // as below.
  QList<QKeySequence> zoomIn = ToolPanel::ZoomKeys(1);
  zoomIn << QKeySequence(Qt::Key_Equal) << QKeySequence(Qt::CTRL | Qt::Key_Equal)
         << QKeySequence(Qt::KeypadModifier | Qt::Key_Plus);
  for (const QKeySequence &keys : zoomIn)
    shortcut(keys, [this] { ZoomKey(1); });
  QList<QKeySequence> zoomOut = ToolPanel::ZoomKeys(-1);
  zoomOut << QKeySequence(Qt::KeypadModifier | Qt::Key_Minus);
  for (const QKeySequence &keys : zoomOut)
    shortcut(keys, [this] { ZoomKey(-1); });
  shortcut(ToolPanel::ActualSizeKey(),
           [this] { ZoomKey(ToolPanel::MinScreenZoom - CurrentScreenZoom()); });
  shortcut(QKeySequence(Qt::Key_Escape), [this] { EscapePressed(); });
  // The tools' keys, shown in the panel's hints. An edit box that has the
  // focus takes its typing keys first, so they never switch tools there.
  for (int i = 0; i < ToolCount; ++i) {
    const Tool tool = Tool(i);
    shortcut(ToolPanel::ToolKey(tool), [this, tool] { panel_.PressTool(tool); });
  }
}

TFileForm *TVehicleForm::OwnerFileForm() { return host_->HostFileForm(); }

void TVehicleForm::ApplyLanguage(LanguageApply) {
  const auto text = [this](int number) { return panel_.Text(number); };
  mEdit->setTitle(text(texts::menu::Edit));
  iUndo->setText(text(texts::editor::Undo));
  SetItemCaption(iRedo, text(texts::editor::Redo));
  iCut->setText(text(texts::editor::Cut));
  iCopy->setText(text(texts::editor::Copy));
  iPaste->setText(text(texts::editor::Paste));
  iDelete->setText(text(texts::editor::Delete));
  iSelectAll->setText(text(texts::editor::SelectAll));
  SetItemCaption(iDeselect, text(texts::editor::Deselect));
  mView->setTitle(text(texts::editor::ViewMenu));
  SetItemCaption(iZoomIn, text(texts::editor::ZoomIn));
  SetItemCaption(iZoomOut, text(texts::editor::ZoomOut));
  iActualSize->setText(text(texts::editor::ActualSize));
  iSteam->setText(text(texts::editor::Steam));
  iShift->setText(text(texts::editor::Shift));
  iExportViews->setText(text(texts::editor::ExportViews));
  iImportViews->setText(text(texts::editor::ImportViews));
  UpdateRedrawItem();
  bShow->setText(text(texts::editor::Show));
  PageControl->setTabText(0, text(texts::editor::SizeSheet));
  PageControl->setTabText(1, text(texts::editor::GenPropsSheet));
  PageControl->setTabText(2, text(texts::editor::DispPropsSheet));
  infoPanel_->Label1->setText(text(texts::editor::InfoLabel));
  iLayout1->setText(text(texts::editor::Layout1));
  iLayout2->setText(text(texts::editor::Layout2));
  props_->ApplyLanguage();
  UpdateCaption();
  LoadProperties();
  // The zoom tabs are made anew with the new captions; the layer shown stays.
  {
    const QSignalBlocker quiet(Tabs);
    while (Tabs->count() > 1)
      Tabs->removeTab(Tabs->count() - 1);
    if (Tabs->count() == 0)
      Tabs->addTab(QString());
    Tabs->setTabText(0, text(texts::editor::NormalTab));
  }
  UpdateLayerTabs();
}

// Tabs are told apart by caption because their index varies: zoom 4 is at 2 when zoom 2 is present
// and at 1 when it is not. The three captions must therefore differ in every language, or the
// first match wins. The result is -1 when the layer has no tab.
int TVehicleForm::TabOf(int layer) const {
  const QString caption = panel_.Text(TabText(layer));
  for (int i = 0; i < Tabs->count(); ++i)
    if (Tabs->tabText(i) == caption)
      return i;
  return -1;
}

void TVehicleForm::UpdateLayerTabs() {
  const QSignalBlocker quiet(Tabs);
  // Zoom 4 first, so that zoom 2 inserted at 1 always lands before it.
  for (int layer : {LayerZoom4, LayerZoom2}) {
    const int tab = TabOf(layer);
    const bool present = vehicle_.ZoomPresent[layer];
    if (!present && tab >= 0)
      Tabs->removeTab(tab);
    else if (present && tab < 0) {
      const QString caption = panel_.Text(TabText(layer));
      // From a bar with one tab and both zoom layers present, zoom 4 is appended because 1 < 2;
      // zoom 2 is then inserted at 1, which gives normal, zoom 2, zoom 4.
      const int position = layer == LayerZoom4 ? 2 : 1;
      if (Tabs->count() < position)
        Tabs->addTab(caption);
      else
        Tabs->insertTab(position, caption);
    }
  }
  // The selected tab shows the layer shown.
  const int current = TabOf(layer_);
  Tabs->setCurrentIndex(std::max(current, 0));
  // The layer shown has lost its tab, for instance because its zoom layer was removed. The window
  // falls back to the normal layer, and the properties are loaded by hand since the blocked signal
  // keeps TabsChange from running.
  if (current < 0 && layer_ != LayerNormal) {
    layer_ = LayerNormal;
    LoadProperties();
  }
}

void TVehicleForm::TabsChange() {
  const QString caption = Tabs->tabText(Tabs->currentIndex());
  if (caption == panel_.Text(texts::editor::Zoom4Tab))
    layer_ = LayerZoom4;
  else if (caption == panel_.Text(texts::editor::Zoom2Tab))
    layer_ = LayerZoom2;
  else
    layer_ = LayerNormal;
  zoomAnchor_.reset();
  UpdateRedrawItem();
  LoadProperties();
}

void TVehicleForm::LoadProperties() {
  // The pages also bring the display choices and the arrangement up to date.
  props_->LoadProperties();
}

// The signal is blocked and TabsChange called directly, so it runs exactly once, even when the
// wanted tab is already current. For a layer without a tab the current tab is simply loaded again.
void TVehicleForm::ShowLayer(int layer) {
  if (const int tab = TabOf(layer); tab >= 0) {
    const QSignalBlocker quiet(Tabs);
    Tabs->setCurrentIndex(tab);
  }
  TabsChange();
}

void TVehicleForm::VehicleRenamed() { host_->VehicleRenamed(vehicle_); }

QString TVehicleForm::ZoomFileBase() const {
  // An untitled document has a name but no folder yet, and no zoom files.
  const QString path = host_->DocumentPath();
  // The empty name tells callers that there is no place for zoom files yet; iExportViewsClick then
  // proposes no name.
  if (path.isEmpty() || QDir::isRelativePath(path))
    return {};
  return ZoomBaseName(path, host_->FleetPosition(), host_->VehiclePosition(vehicle_));
}

void TVehicleForm::SetFrontHeight(int height) { props_->SetFrontHeight(height); }

// The view sits inside the inner frame and that inside the outer one, each with a border on both
// sides, which makes the four borders in the outer size. A view 100 pixels wide thus needs 100
// plus four borders plus the arrow strip, which lies on the left in both side panels.
void TVehicleForm::PlaceSidePanel(const SidePanel &p, int tag, QPoint pos) {
  const int b = BorderWidth;
  const QSize view = BoxImageSize(vehicle_, layer_, tag, screenZoom_[layer_]);
  ViewBoxes[tag]->setGeometry(b, b, view.width(), view.height());
  p.inner->setGeometry(b + ArrowStrip, b, view.width() + 2 * b, view.height() + 2 * b);
  p.arrow->setGeometry(b, b, ArrowStrip, view.height() + 2 * b);
  p.outer->setGeometry(pos.x(), pos.y(), 4 * b + ArrowStrip + view.width(), 4 * b + view.height());
}

void TVehicleForm::PlaceEndPanel(const EndPanel &p, int roof, int end, int extra, QPoint pos) {
  const int b = BorderWidth;
  const int z = screenZoom_[layer_];
  const QSize roofSize = BoxImageSize(vehicle_, layer_, roof, z);
  const QSize endSize = BoxImageSize(vehicle_, layer_, end, z);
  const QSize extraSize = BoxImageSize(vehicle_, layer_, extra, z);
  const int width = z * vehicle_.Width[layer_];
  // The line between roof and end view only shows while cells are larger
  // than a pixel.
  const int separator = z > 1 ? 1 : 0;
  // At zoom 1 the line is hidden and takes no room, so the end view touches the roof view.
  p.separator->setVisible(separator > 0);

  // The parts are stacked from the top. With a roof view 40 high and an end view 30 high at zoom
  // 2, the end view starts at b + 41 and the inner frame is 71 + 2b high.
  ViewBoxes[roof]->setGeometry(b, b, roofSize.width(), roofSize.height());
  p.separator->setGeometry(b, b + roofSize.height(), width, separator);
  ViewBoxes[end]->setGeometry(b, b + roofSize.height() + separator, endSize.width(),
                              endSize.height());
  const int innerHeight = roofSize.height() + separator + endSize.height() + 2 * b;
  p.inner->setGeometry(b, b, width + 2 * b, innerHeight);
  p.arrow->setGeometry(b, b + innerHeight, width + 2 * b, ArrowStrip);
  // The extra end view lies below; without extra views the panel ends above
  // it and hides it.
  const int extraTop = b + innerHeight + ArrowStrip + Spacer;
  ViewBoxes[extra]->setGeometry(b, b, extraSize.width(), extraSize.height());
  p.inner2->setGeometry(b, extraTop, width + 2 * b, extraSize.height() + 2 * b);
  p.arrow2->setGeometry(b, extraTop + extraSize.height() + 2 * b + Spacer, width + 2 * b,
                        ArrowStrip);
  // The four borders are the top and bottom of the outer and the inner frame. The extra view adds
  // the two borders of its own frame, two spacers and a second arrow strip.
  int height = 4 * b + roofSize.height() + separator + endSize.height() + ArrowStrip;
  // The flag is taken from the normal layer also while a zoom layer is shown, so the extra ends
  // appear in all layers or in none.
  if (vehicle_.Flags[LayerNormal] & FlagExtraFrontRear)
    height += 2 * b + Spacer + extraSize.height() + Spacer + ArrowStrip;
  p.outer->setGeometry(pos.x(), pos.y(), 4 * b + width, height);
}

void TVehicleForm::ArrangeViews() {
  const QPoint leftPos = pLeft.outer->pos();
  PlaceSidePanel(pLeft, BoxLeft, leftPos);
  PlaceSidePanel(pRight, BoxRight,
                 QPoint(leftPos.x(), pLeft.outer->geometry().bottom() + 1 + PanelGap));
  // Layout 1 puts the end views below the side views, layout 2 to the right
  // of the left side view.
  const QRect left = pLeft.outer->geometry();
  const QPoint origin = panel_.Layout() == 0
                            ? QPoint(left.x(), pRight.outer->geometry().bottom() + 1 + PanelGap)
                            : QPoint(left.right() + 1 + PanelGap, left.y());
  PlaceEndPanel(pS, BoxRoofS, BoxFrontS, Box2FrontN, origin);
  PlaceEndPanel(pN, BoxRoofN, BoxRearN, Box2RearS,
                QPoint(origin.x() + PanelGap + pS.outer->width(), origin.y()));
  QRect used;
  for (QFrame *outer : {pLeft.outer, pRight.outer, pS.outer, pN.outer})
    used |= outer->geometry();
  scrollContent_->resize(used.right() + 1 + FirstPanelPos.x(),
                         used.bottom() + 1 + FirstPanelPos.y());
  FillViewPanels();
  PaintAllViews();
  panel_.UpdateZoomButtons();
  RefreshReadout();
}

// Collected anew for each paint, so a change of night mode or grid on the panel takes effect with
// the next repaint and needs no copy in the editors.
ViewPaintSettings TVehicleForm::PaintSettings() const {
  ViewPaintSettings settings;
  settings.layer = layer_;
  settings.displayMode = displayMode_;
  settings.screenZoom = screenZoom_[layer_];
  settings.night = panel_.NightMode();
  settings.pixelGrid = panel_.PixelGrid();
  return settings;
}

ViewOverlay TVehicleForm::Overlay() const {
  ViewOverlay overlay;
  const DrawingTools::Drag drag = tools_.CurrentDrag();
  // Just the line and rectangle tools have a preview; a drag with another tool gives None, and its
  // corners are passed on all the same.
  overlay.drag.shape = drag.tool == Tool::Line   ? DragPreview::Shape::Line
                       : drag.tool == Tool::Rect ? DragPreview::Shape::Rectangle
                                                 : DragPreview::Shape::None;
  overlay.drag.box = drag.box;
  overlay.drag.start = drag.start;
  overlay.drag.end = drag.end;
  overlay.drag.color = drag.color;
  overlay.selection = tools_.Selection();
  overlay.steamPlacing = tools_.SteamPlacing();
  return overlay;
}

QSize TVehicleForm::PictureSize(int tag) const {
  return BoxImageSize(vehicle_, layer_, tag, screenZoom_[layer_]);
}

void TVehicleForm::PaintPicture(int tag, QImage &tile, QPoint origin) {
  try {
    if (kwy::PaintViewArea(tile, origin, vehicle_, tag, PaintSettings(), Overlay()) ==
        PaintOutcome::Painted)
      return;
  } catch (const std::bad_alloc &) {
    // The layers are made when the window opens or takes a new one; should
    // a paint need memory all the same, the application tells the failure
    // once the paint is over.
    if (!memoryReportQueued_) {
      // One report waits at a time; otherwise each box failing in the same round of painting would
      // queue its own. The flag is cleared before the exception is thrown again, so a later
      // failure is reported too.
      memoryReportQueued_ = true;
      // The exception is stored and thrown again from the event loop, because it must not leave a
      // paint event. With this window as the context object, the call is dropped if the window is
      // destroyed first.
      QMetaObject::invokeMethod(
          this,
          [this, error = std::current_exception()] {
            memoryReportQueued_ = false;
            std::rethrow_exception(error);
          },
          Qt::QueuedConnection);
    }
  }
  // Reached both when nothing was painted and when memory ran out, so the tile does not keep
  // undefined pixels.
  tile.fill(TransparentColor);
}

bool TVehicleForm::PrepareBox(int tag) {
  if (!vehicle_.LayerPresent(layer_))
    return false;
  if (!ViewOfBox(tag, displayMode_, vehicle_.Flags[layer_])) {
    panel_.Prompts().Inform(QString(), QStringLiteral("Wrong view index (%1)").arg(tag));
    return false;
  }
  ViewBox *box = ViewBoxes[tag];
  const QSize size = PictureSize(tag);
  if (box->size() == size)
    return true;
  box->resize(size);
  box->repaint();
  return false;
}

void TVehicleForm::PaintView(int tag, const QRect &changed) {
  if (PrepareBox(tag)) {
    if (changed.isNull())
      ViewBoxes[tag]->repaint();
    else
      ViewBoxes[tag]->repaint(changed);
  }
  // The pixel under the mouse may be one that changed.
  RefreshReadout();
}

void TVehicleForm::PaintViewRegion(int tag, const QRegion &changed) {
  if (PrepareBox(tag))
    ViewBoxes[tag]->repaint(changed);
  RefreshReadout();
}

void TVehicleForm::PaintAllViews() {
  for (int tag = 0; tag < BoxCount; ++tag)
    PaintView(tag);
}

// Each layer keeps its own zoom. At zoom 8 a step of +1 is limited to 8 again and returns without
// arranging anything.
void TVehicleForm::ZoomStep(int step) {
  const int zoom =
      std::clamp(screenZoom_[layer_] + step, ToolPanel::MinScreenZoom, ToolPanel::MaxScreenZoom);
  if (zoom == screenZoom_[layer_])
    return;
  screenZoom_[layer_] = zoom;
  ArrangeViews();
}

void TVehicleForm::ZoomKey(int steps) {
  if (const auto pointer = PointerNow()) {
    ZoomAround(pointer->tag, pointer->pos, steps);
    return;
  }
  // Without the mouse over a view: around the middle of what is shown, kept
  // in the cells of the box nearest to it.
  const QPoint middle = ScrollBox->viewport()->rect().center();
  std::optional<Pointer> nearest;
  int distance = 0;
  for (ViewBox *box : ViewBoxes) {
    if (box->visibleRegion().isEmpty())
      continue;
    const QRect shown(box->mapTo(ScrollBox->viewport(), QPoint(0, 0)), box->size());
    const QPoint off(std::max({shown.left() - middle.x(), 0, middle.x() - shown.right()}),
                     std::max({shown.top() - middle.y(), 0, middle.y() - shown.bottom()}));
    if (!nearest || off.manhattanLength() < distance) {
      nearest = Pointer{box->Tag(), middle - shown.topLeft()};
      distance = off.manhattanLength();
    }
  }
  if (nearest)
    ZoomAround(nearest->tag, nearest->pos, steps);
  else
    ZoomStep(steps);
}

void TVehicleForm::ZoomAround(int tag, QPoint pos, int steps) {
  ViewBox *box = ViewBoxes[tag];
  QScrollBar *horizontal = ScrollBox->horizontalScrollBar();
  QScrollBar *vertical = ScrollBox->verticalScrollBar();
  const int zoom = screenZoom_[layer_];
  // The vehicle pixel under the mouse, and where the mouse is in the scroll
  // box; after zooming that pixel is brought back under the mouse as far as
  // the scroll bars reach. Where the views are smaller than the scroll box
  // they stay at their place in the layout, and the pixel with them.
  const QPoint inViewport = box->mapTo(ScrollBox->viewport(), pos);
  const QPoint scrolled(horizontal->value(), vertical->value());
  // The anchor is kept while box, mouse, zoom and scroll position are as the last zoom left them.
  // Computing it anew at each step would add up the rounding of the scroll bars, and the pixel
  // would drift away from the mouse.
  if (!zoomAnchor_ || zoomAnchor_->tag != tag || zoomAnchor_->inViewport != inViewport ||
      zoomAnchor_->zoom != zoom || zoomAnchor_->scrolled != scrolled)
    zoomAnchor_ = ZoomAnchor{tag, inViewport, QPointF(pos) / zoom, zoom, scrolled};
  ZoomStep(steps);
  const int newZoom = screenZoom_[layer_];
  // At either end of the zoom range nothing was moved, so the anchor stays valid as it is.
  if (newZoom == zoom)
    return;
  // The box is located after the zoom, since ArrangeViews may have moved it. Example: x 90 at zoom
  // 3 is pixel 30, which lies at 120 at zoom 4; with the box at 10 in the content and the mouse at
  // 50 in the viewport, the bar goes to 10 + 120 - 50 = 80.
  const QPointF inContent =
      QPointF(box->mapTo(scrollContent_, QPoint(0, 0))) + zoomAnchor_->pixel * newZoom;
  horizontal->setValue(qRound(inContent.x()) - inViewport.x());
  vertical->setValue(qRound(inContent.y()) - inViewport.y());
  zoomAnchor_->zoom = newZoom;
  // The values are read back because the bars limit them to their range. Storing the wanted values
  // would make the next step see a scroll that did not happen and throw the anchor away.
  zoomAnchor_->scrolled = QPoint(horizontal->value(), vertical->value());
}

void TVehicleForm::ArrowPressed(int tag, QPoint step) {
  lastBox_ = tag;
  if (tools_.GetSelection()) {
    tools_.MoveSelection(step);
    return;
  }
  QScrollBar *bar =
      step.x() != 0 ? ScrollBox->horizontalScrollBar() : ScrollBox->verticalScrollBar();
  bar->triggerAction(step.x() + step.y() > 0 ? QAbstractSlider::SliderSingleStepAdd
                                             : QAbstractSlider::SliderSingleStepSub);
}

std::optional<TVehicleForm::Pointer> TVehicleForm::BoxAt(QPoint inViewport) const {
  QWidget *viewport = ScrollBox->viewport();
  if (!viewport->rect().contains(inViewport))
    return std::nullopt;
  // The box whose shown part holds the point: a box hidden below the edge
  // of its panel is not found through the panel.
  const QPoint inContent = scrollContent_->mapFrom(viewport, inViewport);
  auto *box = qobject_cast<ViewBox *>(scrollContent_->childAt(inContent));
  if (!box)
    return std::nullopt;
  return Pointer{box->Tag(), box->mapFrom(scrollContent_, inContent)};
}

std::optional<TVehicleForm::Pointer> TVehicleForm::PointerNow() const {
  return pointerInViewport_ ? BoxAt(*pointerInViewport_) : std::nullopt;
}

void TVehicleForm::PointerSeen(int tag, QPoint pos) {
  pointerInViewport_ = ViewBoxes[tag]->mapTo(ScrollBox->viewport(), pos);
}

void TVehicleForm::PointerLeft(int tag) {
  // A box that zoomed or scrolled away from a still mouse leaves it too;
  // the mouse is then where it was. Only a mouse last seen inside the box
  // has moved out of it.
  if (pointerInViewport_) {
    ViewBox *box = ViewBoxes[tag];
    const QRect shown(box->mapTo(ScrollBox->viewport(), QPoint(0, 0)), box->size());
    if (shown.contains(*pointerInViewport_))
      pointerInViewport_.reset();
  }
  RefreshReadout();
}

void TVehicleForm::RefreshReadout() {
  if (!ScrollBox || readoutHeld_)
    return;
  if (const auto now = PointerNow()) {
    ShowReadout(now->tag, now->pos);
    return;
  }
  // Only the editor that showed a cell takes it away: another editor's
  // readout may stand there now.
  if (pointer_) {
    pointer_.reset();
    Shell().ShowPointerInfo(QString(), PointerChange::OtherView);
  }
}

void TVehicleForm::ReadoutAfter(const ViewMouseEvent &event) {
  // The box of an event at a point of its own lies under the mouse there;
  // a drag held beyond its box may be over another.
  if (ViewBoxes[event.tag]->rect().contains(event.pos))
    ShowReadout(event.tag, event.pos);
  else
    RefreshReadout();
}

void TVehicleForm::ShowReadout(int tag, QPoint pos) {
  // Compared before pointer_ is overwritten; afterwards every move would look like one within the
  // same view.
  const PointerChange change =
      pointer_ && pointer_->tag == tag ? PointerChange::WithinView : PointerChange::OtherView;
  pointer_ = Pointer{tag, pos};
  const auto readout = tools_.ReadoutAt(tag, pos);
  Shell().ShowPointerInfo(readout
                              ? DescribePixel(
                                    *readout, [this](int number) { return panel_.Text(number); },
                                    [this](int type) { return panel_.ColorTypeName(type); })
                              : QString(),
                          change);
}

DisplayChoices TVehicleForm::AvailableDisplayChoices() const {
  DisplayChoices choices;
  // The extra side is read from the normal layer but the doors from the layer shown, so the door
  // choices can come and go with a change of tab.
  choices.extraSide = vehicle_.Flags[LayerNormal] & FlagExtraSide;
  choices.doors = vehicle_.Flags[layer_] & (FlagDoorsRight | FlagDoorsLeft);
  choices.both = choices.extraSide && choices.doors;
  return choices;
}

void TVehicleForm::UpdateDisplayChoices() {
  const DisplayChoices choices = AvailableDisplayChoices();
  const bool allowed = displayMode_ == DisplayNormal ||
                       (displayMode_ == DisplayExtraSide && choices.extraSide) ||
                       (displayMode_ == DisplayDoors && choices.doors) ||
                       (displayMode_ == DisplayBoth && choices.both);
  // For example, doors are shown and the user changes to a layer that has none: the mode falls
  // back to normal and the boxes are repainted before the panel hears of it.
  if (!allowed) {
    displayMode_ = DisplayNormal;
    ApplyDisplayMode();
  }
  // Only the active editor's choices show on the panel.
  if (panel_.ActiveEditor() == this)
    panel_.ShowDisplayChoices(choices, displayMode_);
}

// The caller passes a mode the vehicle offers; on the panel, just the radios of such modes are
// enabled.
void TVehicleForm::SetDisplayMode(int mode) {
  displayMode_ = mode;
  ApplyDisplayMode();
}

void TVehicleForm::ApplyDisplayMode() {
  FillViewPanels();
  for (int tag : DisplayModeBoxes)
    PaintView(tag);
}

void TVehicleForm::FillViewPanels() {
  const PanelColors colors = DisplayPanelColors(displayMode_, vehicle_.Flags[layer_]);
  Fill(pLeft.outer, QColor::fromRgb(colors.left));
  Fill(pRight.outer, QColor::fromRgb(colors.right));
  Fill(pS.outer, QColor::fromRgb(colors.ends));
  Fill(pN.outer, QColor::fromRgb(colors.ends));
}

// The old frame may lie in one box and the new one in another, so all boxes are painted.
void TVehicleForm::SetSelection(const SelectionCorners &selection) {
  tools_.SetSelection(selection);
  PaintAllViews();
}

void TVehicleForm::SetViewCursor(int cursorNumber) {
  // The boxes share the window's screen, and so one cursor.
  const QCursor cursor = ToolCursor(cursorNumber, devicePixelRatioF());
  for (ViewBox *box : ViewBoxes)
    box->setCursor(cursor);
}

void TVehicleForm::CopySelection() {
  const auto area = tools_.SelectedPixels();
  if (!area) {
    panel_.Prompts().Message(PromptIcon::Information, PromptButtons::Ok,
                             panel_.Text(texts::message::InformationCaption),
                             panel_.Text(texts::message::NoSelection));
    return;
  }
  CopyImageToClipboard(area->buffer, area->rect);
}

// The test comes first so that cutting without a selection stays silent, where CopySelection would
// show a message. Copying has to precede the deletion, which removes the pixels.
void TVehicleForm::CutSelection() {
  if (!tools_.GetSelection())
    return;
  CopySelection();
  tools_.DeleteSelection();
}

void TVehicleForm::DeleteSelection() { tools_.DeleteSelection(); }

void TVehicleForm::PasteSelection() {
  if (!tools_.GetSelection())
    return;
  // A clipboard without an image leaves the vehicle unchanged.
  if (const auto image = ImageFromClipboard())
    tools_.PasteAtSelection(*image);
}

void TVehicleForm::SelectAll() {
  const auto pointer = PointerNow();
  tools_.SelectAll(pointer ? pointer->tag : lastBox_);
}

void TVehicleForm::Deselect() { tools_.Deselect(); }

void TVehicleForm::EscapePressed() {
  if (tools_.SteamPlacing())
    EndSteamPlacement(SteamPlacementEnd::NothingPlaced);
  else
    tools_.Escape();
}

// The number is checked before the cast, so a kind outside the enum's range is ignored and does
// not become an invalid TransformKind.
void TVehicleForm::Transform(int kind) {
  if (kind >= int(TransformKind::MirrorHorizontal) && kind <= int(TransformKind::Rotate))
    tools_.TransformSelection(TransformKind(kind));
}

void TVehicleForm::MarkModified() {
  if (layer_ != LayerNormal)
    vehicle_.ZoomModified[layer_] = true;
  host_->EditorChangedDocument();
  PictureChanged();
}

void TVehicleForm::PictureChanged() {
  if (buttonHeld_)
    picturePending_ = true;
  else
    host_->VehiclePictureChanged(vehicle_);
}

void TVehicleForm::MarkPixelsChanged() {
  undo_.NotePixelsChanged();
  PixelsStepped();
}

void TVehicleForm::PixelsStepped() {
  if (layer_ != LayerNormal)
    vehicle_.ZoomModified[layer_] = true;
  host_->EditorPixelsChanged();
  PictureChanged();
}

void TVehicleForm::UpdateCaption() {
  // As the system's 8-bit code page shows it: characters it lacks are replaced.
  setWindowTitle(FromAnsi(ToAnsi(vehicle_.Info[0])));
}

void TVehicleForm::UpdateEditMenu() {
  iUndo->setEnabled(undo_.CanUndo());
  iRedo->setEnabled(undo_.CanRedo());
  const SelectionCorners &selection = tools_.Selection();
  const bool selected = selection.SelBox1 == selection.SelBox2;
  for (QAction *item : {iCut, iCopy, iPaste, iDelete, iDeselect})
    item->setEnabled(selected);
  iSelectAll->setEnabled(vehicle_.LayerPresent(layer_));
  UpdateRedrawItem();
}

void TVehicleForm::UpdateRedrawItem() {
  const int caption = layer_ == LayerZoom2   ? texts::scale::RedrawFromNormal
                      : layer_ == LayerZoom4 ? texts::scale::RedrawFromSmaller
                                             : texts::scale::MakeNormal;
  iRedrawScale->setText(panel_.Text(caption));
  iRedrawScale->setEnabled(!ScaleSourceLayers(vehicle_, layer_).empty());
}

void TVehicleForm::iUndoClick() { StepHistory(&UndoHistory::UndoStep); }
void TVehicleForm::iRedoClick() { StepHistory(&UndoHistory::RedoStep); }

// Undo and redo put back the pixels of the state stepped to and repaint every
// box. Only an empty slot there fails to restore, which the enabling of the
// items keeps from happening. The document then looks whether it is as saved:
// a step away from that state makes it modified, so that closing it asks
// before the change is lost, and one back to it clears the mark.
void TVehicleForm::StepHistory(UndoHistory::Step (UndoHistory::*step)(TVehicle &)) {
  switch ((undo_.*step)(vehicle_)) {
  case UndoHistory::Step::Unavailable: return;
  case UndoHistory::Step::EmptySlot:
    panel_.Prompts().Inform(QString(), QStringLiteral("Wrong Undo Index"));
    break;
  // Either way the vehicle is in another state, perhaps the one saved.
  case UndoHistory::Step::Unchanged: host_->EditorPixelsChanged(); break;
  case UndoHistory::Step::Changed: PixelsStepped(); break;
  }
  // A move of the selection takes its frame back along with the pixels.
  if (const auto &selection = undo_.StepSelection()) {
    tools_.SetSelection(*selection);
    panel_.UpdateSelectionInfo();
    if (panel_.SingleSelection())
      panel_.CopySelectionToAll(this);
  }
  PaintAllViews();
}

void TVehicleForm::iSteamClick() {
  if (TSteamForm *steam = Context().dialogs.steam)
    steam->ShowFor(*this);
}

void TVehicleForm::iShiftClick() {
  if (TMoveForm *move = Context().dialogs.move)
    move->ShowFor(*this);
}

ViewSheetCommands TVehicleForm::SheetCommands() const {
  return {panel_.Prompts(), [this](int number, LangEntry) { return panel_.Text(number); }};
}

void TVehicleForm::iExportViewsClick() {
  // Beside the document, named as the vehicle's zoom files are.
  QString proposed = ZoomFileBase();
  if (!proposed.isEmpty() && layer_ != LayerNormal)
    proposed += QStringLiteral("-zoom%1").arg(LayerScale(layer_));
  if (const auto done = SheetCommands().Export(vehicle_, layer_, proposed))
    Shell().ShowStatusMessage(*done);
}

void TVehicleForm::iImportViewsClick() {
  const QString document = host_->DocumentPath();
  const QString folder = QDir::isRelativePath(document) ? QString() : QFileInfo(document).path();
  const auto done = SheetCommands().Import(vehicle_, layer_, undo_, folder);
  if (!done)
    return;
  PaintAllViews();
  // The import is a step of the history of its own, recorded as it closes.
  PixelsStepped();
  Shell().ShowStatusMessage(*done);
}

void TVehicleForm::iRedrawScaleClick() {
  // The redraw rewrites what floating pixels lie on: they are set down, and
  // the selection frames them where they are.
  tools_.SetDown();
  auto *form = new TScaleForm(
      *this, [this](int number, LangEntry) { return panel_.Text(number); }, this);
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->setWindowModality(Qt::ApplicationModal);
  form->show();
  form->activateWindow();
}

std::uint16_t TVehicleForm::ShownViews() const {
  std::uint16_t views = 0;
  for (int tag = 0; tag < BoxCount; ++tag)
    if (const auto view = ViewOfBox(tag, displayMode_, vehicle_.Flags[layer_]))
      views |= std::uint16_t(1u << *view);
  // The extra end views' boxes are there, hidden, without those views.
  return views & PresentViews(vehicle_.Flags[layer_]);
}

std::optional<SelectedViewArea> TVehicleForm::SelectedArea() const {
  const auto selected = tools_.SelectedPixels();
  if (!selected)
    return std::nullopt;
  const auto view = ViewOfBox(selected->box, displayMode_, vehicle_.Flags[layer_]);
  if (!view)
    return std::nullopt;
  // The selection counts the buffer's rows; a side view's extent lies in
  // its bottom rows.
  const ViewScan scan(vehicle_, *view, layer_);
  PixelRect rect = selected->rect;
  rect.yMin -= scan.Top();
  rect.yMax -= scan.Top();
  rect = rect.ClippedTo(scan.Width(), scan.Height());
  if (rect.IsEmpty())
    return std::nullopt;
  return SelectedViewArea{*view, rect};
}

void TVehicleForm::RedrawLayer(int from, ScaleMethod method, std::uint16_t views,
                               const std::optional<PixelRect> &area) {
  tools_.SetDown();
  std::vector<PixelGrid> before;
  for (int v = 0; v < ViewCount; ++v)
    before.push_back(ViewGrid(vehicle_, v, layer_));
  undo_.TakeSnapshot(vehicle_, Snapshot::IfEmpty);
  if (ScaleLayer(vehicle_, from, layer_, method, views, area) != LayerScaleProblem::None)
    return;
  bool changed = false;
  for (int v = 0; v < ViewCount && !changed; ++v)
    changed = ViewGrid(vehicle_, v, layer_) != before[std::size_t(v)];
  // Told before the step closes, as the drawing tools do, so that the
  // history knows the state it records.
  if (changed)
    MarkPixelsChanged();
  undo_.TakeSnapshot(vehicle_, Snapshot::IfChanged);
  PaintAllViews();
}

void TVehicleForm::StartSteamPlacement() { tools_.StartSteamPlacement(); }
void TVehicleForm::EndSteamPlacement(SteamPlacementEnd end) { tools_.EndSteamPlacement(end); }

void TVehicleForm::bMenuClick() {
  QToolButton *button = infoPanel_->bMenu;
  // popup wants screen coordinates; the menu opens at the button's upper right corner.
  Menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
}

void TVehicleForm::bHideClick() {
  // The height set free goes to the scroll area, the one item in the window's column that has a
  // stretch.
  PropsPanel->hide();
  pShow->show();
}

void TVehicleForm::bShowClick() {
  PropsPanel->show();
  pShow->hide();
}

void TVehicleForm::closeEvent(QCloseEvent *event) {
  // Every change is already in the vehicle, which the document owns; there
  // is nothing to ask. A window closed during a stroke leaves the pictures
  // as the vehicle now is.
  if (picturePending_)
    host_->VehiclePictureChanged(vehicle_);
  host_->EditorClosed(*this);
  event->accept();
}

// A mouse event paints its boxes first and tells the readout once, after
// them: a pen move must stay cheap.
void TVehicleForm::ViewMouseDown(const ViewMouseEvent &event) {
  buttonHeld_ = (event.buttons & (Qt::LeftButton | Qt::RightButton)) != 0;
  PointerSeen(event.tag, event.pos);
  lastBox_ = event.tag;
  {
    const QScopedValueRollback hold(readoutHeld_, true);
    tools_.MouseDown(event);
  }
  ReadoutAfter(event);
}

void TVehicleForm::ViewMouseMove(const ViewMouseEvent &event) {
  PointerSeen(event.tag, event.pos);
  {
    const QScopedValueRollback hold(readoutHeld_, true);
    tools_.MouseMove(event);
  }
  ReadoutAfter(event);
}

void TVehicleForm::ViewMouseUp(const ViewMouseEvent &event) {
  PointerSeen(event.tag, event.pos);
  {
    const QScopedValueRollback hold(readoutHeld_, true);
    tools_.MouseUp(event);
  }
  buttonHeld_ = (event.buttons & (Qt::LeftButton | Qt::RightButton)) != 0;
  if (picturePending_ && !buttonHeld_) {
    picturePending_ = false;
    host_->VehiclePictureChanged(vehicle_);
  }
  ReadoutAfter(event);
}

} // namespace kwy
