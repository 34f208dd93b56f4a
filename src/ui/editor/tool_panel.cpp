/*
 * Builds the tool panel and holds the settings the open editors share: tool, two mouse colours,
 * night mode, layout and pixel grid. Tool, night mode and fill mode have no copy of their own;
 * they are read from the checked controls, while the colours are kept as pixel words. A change of
 * a shared setting such as the tool or the night mode is pushed to the editors in the MDI area,
 * whereas copying, transforming and zooming go to the current editor only. ActiveWindowChanged
 * brings the controls in line with that editor. The captions stay empty until ApplyLanguage runs.
 */
#include "ui/editor/tool_panel.h"

#include "core/lang/texts/panel.h"
#include "core/prompt/prompter.h"
#include "ui/editor/color_shape.h"
#include "ui/editor/vehicle_form.h"
#include "ui/pictures/tool_cursors.h"
#include "ui/pictures/tool_pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kwy {
namespace {

struct ToolButtonDesign {
  const char *name;
  ToolPicture picture;
  char key;   // short-cut while an editor has the focus, shown in the hint
  int cursor; // number in the application's cursor table
};

// The rows must stand in the order of Tool: the index is also the button's id in the group, the
// value CurrentTool casts back, and the offset of the tool's hint from PenHint.
const std::array<ToolButtonDesign, ToolCount> ToolButtons = {{
    {"tbPen", ToolPicture::Pen, 'B', CursorDefault},
    {"tbLine", ToolPicture::Line, 'L', CursorLine},
    {"tbRect", ToolPicture::Rect, 'R', CursorRect},
    {"tbFill", ToolPicture::Fill, 'F', CursorFill},
    {"tbSelect", ToolPicture::Select, 'S', CursorSelect},
    {"tbColor", ToolPicture::ColorPick, 'K', CursorColorPick},
}};

// Eight buttons and a separator fit the panel's width.
constexpr int ToolButtonSize = 22;

// Group boxes with a frame show their caption with a blank on either side.
QString Framed(const QString &caption) { return ' ' + caption + ' '; }

// Also measures the widest label when the font is chosen, so a longer format here shrinks that
// font as well.
QString RgbText(QRgb color) {
  return QStringLiteral("RGB = %1, %2, %3").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
}

// A slot of either type holds the fixed word Transparent or HalfTransparent, not a type joined to
// a chosen colour.
bool IsTransparentType(int type) {
  return type == ColorTransparent || type == ColorHalfTransparent;
}

// Null both for no sub window and for one that holds something other than an editor, so callers
// need a single test.
TVehicleForm *EditorOf(QMdiSubWindow *sub) {
  return sub ? qobject_cast<TVehicleForm *>(sub->widget()) : nullptr;
}

} // namespace

ToolPanel::ToolPanel(Prompter &prompter, LangLookup text, QWidget *parent)
    : QWidget(parent), prompter_(prompter), text_(std::move(text)) {
  setObjectName("ToolPanel");
  setFixedWidth(PanelWidth);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(3, 3, 3, 3);
  column->setSpacing(6);
  // The layout does not force its minimum size on the panel, so the panel can become lower than
  // its contents.
  column->setSizeConstraint(QLayout::SetNoConstraint);
  BuildColorGroup();
  BuildToolBar();
  cbSingleSel = new QCheckBox(this);
  cbSingleSel->setObjectName("cbSingleSel");
  connect(cbSingleSel, &QCheckBox::clicked, this, &ToolPanel::cbSingleSelClick);
  cbFillEverywhere = new QCheckBox(this);
  cbFillEverywhere->setObjectName("cbFillEverywhere");
  BuildRadios();
  SelLabel = new QLabel(this);
  SelLabel->setObjectName("SelLabel");
  column->addWidget(ColorGroup);
  column->addWidget(ToolBar);
  column->addWidget(cbFillEverywhere);
  column->addWidget(cbSingleSel);
  column->addWidget(DaylightGroup);
  column->addWidget(DisplayGroup);
  column->addWidget(SelLabel);
  // Appends its rows to the column, so its place among the addWidget calls decides where they
  // appear: below SelLabel and above the stretch.
  BuildButtons();
  column->addStretch(1);

  // These three calls write to the swatches, tool buttons, radios, label and push buttons, so they
  // must follow the building of all of them.
  SetStartColors();
  PressTool(Tool::Pen);
  ActiveWindowChanged();
}

void ToolPanel::BuildColorGroup() {
  ColorGroup = new QGroupBox(this);
  ColorGroup->setObjectName("ColorGroup");
  auto *grid = new QGridLayout(ColorGroup);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  // "RGB = 255, 255, 255" beside a swatch fills the panel's width: take the
  // largest font up to 0.8 of the panel's that fits the room left there.
  const int room = PanelWidth - 6 - 8 - 4 - ColorShape::ShapeWidth -
                   2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
  // Of the amounts taken off above, 6 matches the side margins of the panel's column (3 + 3), 8
  // those of this grid (4 + 4) and 4 the gap between swatch and label. A change to one of these
  // needs the same change there.
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  const QString widest = RgbText(qRgb(255, 255, 255));
  // Each pass takes off 5 percent and the size is tested before it, so the result may end just
  // below 5: a start of 6.4 points goes 6.08, 5.78, 5.49, 5.21, 4.95 at the furthest.
  while (QFontMetrics(small).horizontalAdvance(widest) > room && small.pointSizeF() > 5)
    small.setPointSizeF(small.pointSizeF() * 0.95);
  const char *names[2][3] = {{"sFG", "FGLabel", "bFG"}, {"sBG", "BGLabel", "bBG"}};
  for (int slot = 0; slot < 2; ++slot) {
    ColorSlot &s = slots_[slot];
    s.shape = new ColorShape(names[slot][0], ColorGroup);
    s.label = new QLabel(ColorGroup);
    s.label->setObjectName(names[slot][1]);
    s.label->setFont(small);
    s.types = new QComboBox(ColorGroup);
    s.types->setObjectName(names[slot][2]);
    // The entries exist without text from the start, because SetStartColors selects one before
    // ApplyLanguage names them. An entry's index is its colour type.
    for (int k = 0; k < ColorTypeCount; ++k)
      s.types->addItem(QString());
    // Each slot has a row of its own, so the two labels never share a
    // column: the right button's slot mirrors the left one (label, then swatch).
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    if (slot == 0) {
      line->addWidget(s.shape);
      line->addWidget(s.label, 1);
    } else {
      s.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      line->addWidget(s.label, 1);
      line->addWidget(s.shape);
    }
    // Slot 0 takes grid rows 0 and 1, slot 1 rows 2 and 3: swatch and label above, type list
    // below.
    const int row = slot * 2;
    grid->addLayout(line, row, 0, 1, 2);
    grid->addWidget(s.types, row + 1, 0, 1, 2);
    connect(s.shape, &ColorShape::Pressed, this, [this, slot] { ChooseColor(slot); });
    // The activated signal comes only from the user's choice, so SetMouseColor can set the index
    // without ending up in ColorTypeChange.
    connect(s.types, &QComboBox::activated, this,
            [this, slot](int type) { ColorTypeChange(slot, type); });
  }
  grid->setColumnStretch(1, 1);
}

void ToolPanel::BuildToolBar() {
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName("ToolBar");
  ToolBar->setIconSize(QSize(16, 16));
  ToolBar->setContentsMargins(0, 0, 0, 0);
  ToolBar->layout()->setSpacing(0);
  ToolBar->layout()->setContentsMargins(0, 0, 0, 0);
  toolGroup_ = new QButtonGroup(this);
  toolGroup_->setExclusive(true);
  for (int i = 0; i < ToolCount; ++i) {
    auto *button = new QToolButton(ToolBar);
    button->setObjectName(ToolButtons[i].name);
    button->setIcon(ToolIcon(ToolButtons[i].picture));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedSize(ToolButtonSize, ToolButtonSize);
    // The id is the tool's number, which CurrentTool reads back.
    toolGroup_->addButton(button, i);
    ToolBar->addWidget(button);
    toolButtons_[i] = button;
  }
  connect(toolGroup_, &QButtonGroup::idClicked, this, [this] { ToolChange(); });
  ToolBar->addSeparator();
  // The zoom buttons are neither checkable nor in toolGroup_, so a click on one leaves the chosen
  // tool pressed.
  auto zoomButton = [this](const char *name, ToolPicture picture) {
    auto *button = new QToolButton(ToolBar);
    button->setObjectName(name);
    button->setIcon(ToolIcon(picture));
    button->setAutoRaise(true);
    button->setFixedSize(ToolButtonSize, ToolButtonSize);
    ToolBar->addWidget(button);
    return button;
  };
  tbZoomIn = zoomButton("tbZoomIn", ToolPicture::ZoomIn);
  tbZoomOut = zoomButton("tbZoomOut", ToolPicture::ZoomOut);
  connect(tbZoomIn, &QToolButton::clicked, this, &ToolPanel::tbZoomInClick);
  connect(tbZoomOut, &QToolButton::clicked, this, &ToolPanel::tbZoomOutClick);
}

// Creates four radios under one group box and hands them out in `out`, the first one checked.
// Radios exclude each other among the children of one parent, so each group box keeps a choice of
// its own.
QGroupBox *ToolPanel::RadioGroup(const char *name, const std::array<const char *, 4> &radios,
                                 std::array<QRadioButton *, 4> &out) {
  auto *group = new QGroupBox(this);
  group->setObjectName(name);
  auto *column = new QVBoxLayout(group);
  column->setContentsMargins(6, 4, 6, 4);
  column->setSpacing(1);
  for (int i = 0; i < 4; ++i) {
    out[i] = new QRadioButton(group);
    out[i]->setObjectName(radios[i]);
    column->addWidget(out[i]);
  }
  out[0]->setChecked(true);
  return group;
}

void ToolPanel::BuildRadios() {
  // The order is relied on elsewhere: NightMode and NightModeCaption translate between position
  // and mode, and ApplyLanguage takes the captions by position.
  DaylightGroup = RadioGroup("DaylightGroup", {"rbDaylight", "rbNight012", "rbNight01", "rbNight0"},
                             nightRadios_);
  // Here the position is the display mode itself, as DisplayRadioClick passes it to the editor.
  DisplayGroup =
      RadioGroup("DisplayGroup", {"rbNormal", "rbSide2", "rbDoors", "rbBoth"}, displayRadios_);
  for (QRadioButton *radio : nightRadios_)
    connect(radio, &QRadioButton::clicked, this, &ToolPanel::DaylightClick);
  for (QRadioButton *radio : displayRadios_)
    connect(radio, &QRadioButton::clicked, this, &ToolPanel::DisplayRadioClick);
}

void ToolPanel::BuildButtons() {
  // The cast holds because the constructor installs a QVBoxLayout before it calls this.
  auto *column = static_cast<QVBoxLayout *>(layout());
  auto button = [this](const char *name) {
    auto *b = new QPushButton(this);
    b->setObjectName(name);
    return b;
  };
  bCopy = button("bCopy");
  bPaste = button("bPaste");
  bMirrorHor = button("bMirrorHor");
  bMirrorVer = button("bMirrorVer");
  bRotate = button("bRotate");
  bSave = button("bSave");
  bMirrorHor->setIcon(ToolIcon(ToolPicture::MirrorHorizontal));
  bMirrorVer->setIcon(ToolIcon(ToolPicture::MirrorVertical));
  // The tags are the kinds of Transform.
  bMirrorHor->setProperty("tag", 1);
  bMirrorVer->setProperty("tag", 2);
  bRotate->setProperty("tag", 3);

  auto *clipboardRow = new QHBoxLayout;
  clipboardRow->addWidget(bCopy);
  clipboardRow->addWidget(bPaste);
  auto *transformRow = new QHBoxLayout;
  transformRow->addWidget(bMirrorHor);
  transformRow->addWidget(bMirrorVer);
  transformRow->addWidget(bRotate, 1);
  column->addLayout(clipboardRow);
  column->addLayout(transformRow);
  column->addWidget(bSave);

  // The editor is looked up at the click, not when connecting, so the button follows the current
  // window.
  connect(bCopy, &QPushButton::clicked, this, [this] {
    if (TVehicleForm *editor = ActiveEditor())
      editor->CopySelection();
  });
  connect(bPaste, &QPushButton::clicked, this, [this] {
    if (TVehicleForm *editor = ActiveEditor())
      editor->PasteSelection();
  });
  for (QPushButton *b : {bMirrorHor, bMirrorVer, bRotate})
    connect(b, &QPushButton::clicked, this,
            [this, b] { ForwardTransform(b->property("tag").toInt()); });
  // The panel saves nothing itself; it only passes the click on as its own signal.
  connect(bSave, &QPushButton::clicked, this, &ToolPanel::SaveRequested);
}

void ToolPanel::SetMdiArea(QMdiArea *area) {
  mdiArea_ = area;
  ActiveWindowChanged();
}

// Nothing in SetMdiArea connects to the area's signals, so this has to be called whenever the
// current window changes.
void ToolPanel::ActiveWindowChanged() {
  UpdateDisplayRadios();
  UpdateSelectionInfo();
  UpdateZoomButtons();
}

TVehicleForm *ToolPanel::ActiveEditor() const {
  // The current window, also while the main window itself is not active.
  return mdiArea_ ? EditorOf(mdiArea_->currentSubWindow()) : nullptr;
}

// Lists the editors from front to back, leaving out sub windows of other kinds. cbSingleSelClick
// relies on the frontmost editor being first.
QList<TVehicleForm *> ToolPanel::Editors() const {
  QList<TVehicleForm *> editors;
  if (!mdiArea_)
    return editors;
  // The stacking order runs from the back to the front.
  const QList<QMdiSubWindow *> windows = mdiArea_->subWindowList(QMdiArea::StackingOrder);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (TVehicleForm *editor = EditorOf(*it))
      editors.append(editor);
  return editors;
}

void ToolPanel::ApplyLanguage() {
  const auto take = [this](int number) { return text_(number, LangEntry::Consume); };
  bSave->setText(take(texts::panel::Save));
  bCopy->setText(take(texts::panel::Copy));
  bPaste->setText(take(texts::panel::Paste));
  bMirrorHor->setToolTip(take(texts::panel::MirrorHor));
  bMirrorVer->setToolTip(take(texts::panel::MirrorVer));
  bRotate->setText(take(texts::panel::Rotate));
  // The tool hints are numbered in one run from PenHint; a tool added without its hint stops the
  // build here.
  static_assert(texts::panel::PenHint + ToolCount == texts::panel::ZoomInHint);
  for (int i = 0; i < ToolCount; ++i)
    toolButtons_[i]->setToolTip(QStringLiteral("%1 (%2)")
                                    .arg(take(texts::panel::PenHint + i))
                                    .arg(QChar(ToolButtons[i].key)));
  // The hints name the keys and the wheel that zoom as the buttons do.
  const QString wheel = take(texts::panel::CtrlWheel);
  // Joins the keys from ZoomKeys and the wheel text behind the hint, so a key added there shows up
  // here by itself. The wheel text is taken once beforehand and serves both hints.
  const auto zoomHint = [&](int number, int step) {
    QStringList ways;
    for (const QKeySequence &key : ZoomKeys(step))
      ways << key.toString(QKeySequence::NativeText);
    ways << wheel;
    return QStringLiteral("%1 (%2)").arg(take(number), ways.join(QStringLiteral(", ")));
  };
  tbZoomIn->setToolTip(zoomHint(texts::panel::ZoomInHint, 1));
  tbZoomOut->setToolTip(zoomHint(texts::panel::ZoomOutHint, -1));
  ColorGroup->setTitle(Framed(take(texts::panel::ColorGroup)));
  // As with the hints, the type names must form one run of ColorTypeCount texts, since they are
  // taken by offset.
  static_assert(texts::panel::TypeNormal + ColorTypeCount - 1 == texts::panel::TypeWindow2Neon);
  for (int k = 0; k < ColorTypeCount; ++k) {
    const QString item = take(texts::panel::TypeNormal + k);
    for (ColorSlot &s : slots_)
      s.types->setItemText(k, item);
  }
  SetMouseColor(0, mouseColors_[0], TypeList::Update);
  SetMouseColor(1, mouseColors_[1], TypeList::Update);
  DaylightGroup->setTitle(Framed(take(texts::panel::DaylightGroup)));
  for (int i = 0; i < 4; ++i)
    nightRadios_[i]->setText(take(texts::panel::Daylight + i));
  DisplayGroup->setTitle(Framed(take(texts::panel::DisplayGroup)));
  for (int i = 0; i < 4; ++i)
    displayRadios_[i]->setText(take(texts::panel::Normal + i));
  cbSingleSel->setText(take(texts::panel::SingleSel));
  cbFillEverywhere->setText(take(texts::panel::FillEverywhere));
  // Alt with a click is taken by many window managers for moving windows:
  // the fill tool's hint tells the other way to the replacement.
  QToolButton *fill = toolButtons_[std::size_t(Tool::Fill)];
  // Appends to the tip set in the loop above and so must come after it. As that loop sets the tip
  // anew each time, a second change of language does not add the line twice.
  fill->setToolTip(fill->toolTip() + u'\n' + take(texts::panel::ReplaceHint));
}

Tool ToolPanel::CurrentTool() const {
  const int id = toolGroup_->checkedId();
  // The group reports -1 when no button is checked; that counts as the pen.
  return id < 0 ? Tool::Pen : Tool(id);
}

QKeySequence ToolPanel::ToolKey(Tool tool) {
  return QKeySequence(QString(QChar(ToolButtons[std::size_t(tool)].key)));
}

// Only the sign of the step matters: above zero gives plus, anything else minus, each alone and
// with Ctrl.
QList<QKeySequence> ToolPanel::ZoomKeys(int step) {
  const Qt::Key key = step > 0 ? Qt::Key_Plus : Qt::Key_Minus;
  return {QKeySequence(key), QKeySequence(Qt::CTRL | key)};
}

QKeySequence ToolPanel::ActualSizeKey() { return QKeySequence(Qt::CTRL | Qt::Key_0); }

int ToolPanel::CurrentCursor() const { return ToolButtons[int(CurrentTool())].cursor; }

namespace {

// "&Daylight" -> "Daylight", "R&&D" -> "R&D".
QString WithoutKeyMark(const QString &caption) {
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // The character after a mark is copied without being tested, which is how a doubled mark
    // leaves one. A mark at the very end has nothing to skip to and is kept.
    if (caption[i] == u'&' && i + 1 < caption.size())
      ++i;
    text += caption[i];
  }
  return text;
}

} // namespace

// The modes' numbers fall while the radios' positions rise, hence the subtraction: the mode
// numbered NightModeCount - 1 belongs to radio 1, the next lower one to radio 2. Daylight is
// handled apart as radio 0.
QString ToolPanel::NightModeCaption(kwy::NightMode mode) const {
  // The radios run Daylight, Night 0+1+2, Night 0+1, Night 0.
  const int radio = mode == kwy::NightMode::Daylight ? 0 : NightModeCount - int(mode);
  return WithoutKeyMark(nightRadios_[std::size_t(radio)]->text());
}

QString ToolPanel::DisplayModeCaption(int displayMode) const {
  // A mode without a radio gives an empty caption.
  if (displayMode < 0 || displayMode >= int(displayRadios_.size()))
    return QString();
  return WithoutKeyMark(displayRadios_[std::size_t(displayMode)]->text());
}

kwy::NightMode ToolPanel::NightMode() const {
  if (nightRadios_[1]->isChecked())
    return kwy::NightMode::Night012;
  if (nightRadios_[2]->isChecked())
    return kwy::NightMode::Night01;
  if (nightRadios_[3]->isChecked())
    return kwy::NightMode::Night0;
  return kwy::NightMode::Daylight;
}

bool ToolPanel::SingleSelection() const { return cbSingleSel->isChecked(); }

FillMode ToolPanel::CurrentFillMode() const {
  return cbFillEverywhere->isChecked() ? FillMode::Everywhere : FillMode::Area;
}

void ToolPanel::SetPixelGrid(bool on) {
  if (on == pixelGrid_)
    return;
  // Stored before the repaint, so that a paint which asks the panel finds the new value.
  pixelGrid_ = on;
  for (TVehicleForm *editor : Editors())
    editor->PaintAllViews();
}

QString ToolPanel::ColorTypeName(int type) const {
  // Types outside the list take the nearest end: -1 gives the first name, ColorTypeCount the last.
  // Both slots' lists hold the same names, so either would do.
  return slots_[0].types->itemText(std::clamp(type, 0, ColorTypeCount - 1));
}

// Setting the box from code sends no clicked signal, so the selection is not copied to the other
// editors here.
void ToolPanel::SetSingleSelection(bool on) { cbSingleSel->setChecked(on); }

// ChooseColor, ColorTypeChange and SetStartColors all set a slot through here, which keeps the
// stored word, swatch and label in step. The slot is 0 or 1 and is not checked. TypeList::Keep
// leaves the type list alone, for a caller whose change came from that list.
void ToolPanel::SetMouseColor(int slot, PixelWord word, TypeList list) {
  ColorSlot &s = slots_[slot];
  if (list == TypeList::Update)
    s.types->setCurrentIndex(ColorTypeOf(word));
  mouseColors_[slot] = word;
  // Swatch and label show the daylight screen colour, which for a transparent word is its fixed
  // colour and not one the user chose.
  const QRgb shown = DisplayColor(word, kwy::NightMode::Daylight);
  s.shape->SetColor(QColor::fromRgb(shown));
  s.label->setText(RgbText(shown));
}

void ToolPanel::SetStartColors() {
  SetMouseColor(0, MakePixelWord(ColorNormal, 0xFFFFFF), TypeList::Update);
  SetMouseColor(1, Transparent, TypeList::Update);
  // Gives ColorTypeChange a word to go back to even if a slot leaves a transparent type before any
  // colour was saved.
  savedColors_ = mouseColors_;
}

void ToolPanel::SetLayout(int layout) {
  if (layout == layout_)
    return;
  // The new layout is stored before the editors arrange their views; an unchanged one returns
  // above and spares them the work.
  layout_ = layout;
  for (TVehicleForm *editor : Editors())
    editor->ArrangeViews();
}

void ToolPanel::SetSaveEnabled(bool enabled) { bSave->setEnabled(enabled); }

void ToolPanel::PressTool(Tool tool) {
  toolButtons_[int(tool)]->setChecked(true);
  // Checking a button from code does not send idClicked, so the editors' cursors have to be
  // updated by hand.
  ToolChange();
}

void ToolPanel::ToolChange() {
  const int cursor = CurrentCursor();
  for (TVehicleForm *editor : Editors())
    editor->SetViewCursor(cursor);
}

void ToolPanel::ChooseColor(int slot) {
  ColorDialogRequest request;
  // The type bits are masked off, so the dialog starts at the bare colour. If it is cancelled the
  // slot stays as it was.
  request.color = mouseColors_[slot] & RgbMask;
  request.fullOpen = true;
  const std::optional<std::uint32_t> chosen = prompter_.ChooseColor(request);
  if (!chosen)
    return;
  // The slot keeps its type, except that a colour is never Transparent or
  // Halftransparent: choosing one while the slot is makes it Normal.
  const int type = slots_[slot].types->currentIndex();
  SetMouseColor(slot, MakePixelWord(IsTransparentType(type) ? ColorNormal : type, *chosen),
                TypeList::Update);
}

void ToolPanel::ColorTypeChange(int slot, int type) {
  const PixelWord word = mouseColors_[slot];
  // The top bit marks both transparent words.
  const bool transparentNow = (word & 0x80000000u) != 0;
  if (IsTransparentType(type)) {
    // Saved only when coming from a real colour. Red set to Transparent is saved; going on to
    // Halftransparent leaves red saved, and choosing Normal then brings red back.
    if (!transparentNow)
      savedColors_[slot] = word;
    // The list already shows the type just chosen, so only word, swatch and label change.
    SetMouseColor(slot, type == ColorTransparent ? Transparent : HalfTransparent, TypeList::Keep);
    return;
  }
  // Leaving Transparent or Halftransparent brings back the colour the slot
  // had before; its RGB part then takes the type chosen.
  const PixelWord base = transparentNow ? savedColors_[slot] : word;
  SetMouseColor(slot, MakePixelWord(type, base), TypeList::Keep);
}

// The night mode belongs to the panel, so every editor repaints; the display mode below goes to
// the current editor alone.
void ToolPanel::DaylightClick() {
  for (TVehicleForm *editor : Editors())
    editor->PaintAllViews();
}

void ToolPanel::DisplayRadioClick() {
  TVehicleForm *editor = ActiveEditor();
  if (!editor)
    return;
  for (int mode = 0; mode < 4; ++mode)
    if (displayRadios_[mode]->isChecked())
      editor->SetDisplayMode(mode);
}

void ToolPanel::UpdateDisplayRadios() {
  TVehicleForm *editor = ActiveEditor();
  // Without an editor the radios are only disabled; the checked one stays checked.
  if (!editor) {
    for (QRadioButton *radio : displayRadios_)
      radio->setEnabled(false);
    return;
  }
  editor->UpdateDisplayChoices();
}

// Position 0 can always be chosen, the others only as the choices allow. A mode outside 0 to 3
// leaves the checked radio as it is. Checking one here sends no clicked signal, so
// DisplayRadioClick does not run in answer.
void ToolPanel::ShowDisplayChoices(const DisplayChoices &choices, int displayMode) {
  displayRadios_[0]->setEnabled(true);
  displayRadios_[1]->setEnabled(choices.extraSide);
  displayRadios_[2]->setEnabled(choices.doors);
  displayRadios_[3]->setEnabled(choices.both);
  if (displayMode >= 0 && displayMode < 4)
    displayRadios_[displayMode]->setChecked(true);
}

void ToolPanel::ZoomActiveEditor(int step) {
  if (TVehicleForm *editor = ActiveEditor())
    editor->ZoomStep(step);
}

void ToolPanel::tbZoomInClick() { ZoomActiveEditor(+1); }
void ToolPanel::tbZoomOutClick() { ZoomActiveEditor(-1); }

// ZoomActiveEditor does not refresh the buttons itself, so this must be called once an editor's
// zoom has changed. At either limit the button leading past it is disabled, and without an editor
// both are.
void ToolPanel::UpdateZoomButtons() {
  TVehicleForm *editor = ActiveEditor();
  const int zoom = editor ? editor->CurrentScreenZoom() : 0;
  tbZoomIn->setEnabled(editor && zoom < MaxScreenZoom);
  tbZoomOut->setEnabled(editor && zoom > MinScreenZoom);
}

void ToolPanel::UpdateSelectionInfo() {
  QString info;
  if (TVehicleForm *editor = ActiveEditor()) {
    const SelectionCorners &s = editor->Selection();
    // A size is shown only when both corners lie in the same box. The corners are inclusive and
    // may come in either order: x1 = 10 and x2 = 3 give a width of 8.
    if (s.SelBox1 == s.SelBox2)
      info = QStringLiteral("%1 %2 x %3")
                 .arg(Text(texts::panel::SelectionSize))
                 .arg(std::abs(s.x2 - s.x1) + 1)
                 .arg(std::abs(s.y2 - s.y1) + 1);
  }
  SelLabel->setText(info);
  // The text doubles as the condition: no editor, or corners in different boxes, leaves it empty
  // and disables all five buttons, pasting included.
  for (QPushButton *b : {bCopy, bPaste, bMirrorHor, bMirrorVer, bRotate})
    b->setEnabled(!info.isEmpty());
}

// The source is skipped, as it already has the selection; a null source does nothing.
void ToolPanel::CopySelectionToAll(TVehicleForm *source) {
  if (!source)
    return;
  for (TVehicleForm *editor : Editors())
    if (editor != source)
      editor->SetSelection(source->Selection());
}

void ToolPanel::cbSingleSelClick() {
  if (!cbSingleSel->isChecked())
    return;
  const QList<TVehicleForm *> editors = Editors();
  // On switching the option on, the frontmost editor's selection is given to the rest. Switching
  // it off leaves the selections as they are.
  if (!editors.isEmpty())
    CopySelectionToAll(editors.first());
}

// The kind is the button's tag: 1 for bMirrorHor, 2 for bMirrorVer, 3 for bRotate.
void ToolPanel::ForwardTransform(int kind) {
  if (TVehicleForm *editor = ActiveEditor())
    editor->Transform(kind);
}

} // namespace kwy
