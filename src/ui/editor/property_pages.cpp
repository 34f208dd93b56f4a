#include "ui/editor/property_pages.h"

#include "core/files/zoom_layer_switch.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/editor.h"
#include "core/lang/texts/message.h"
#include "core/prompt/prompter.h"
#include "core/properties/size_edit.h"
#include "core/properties/size_limits.h"
#include "core/properties/steam_points.h"
#include "core/properties/vehicle_flags.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <new>
#include <utility>

namespace kwy {

namespace {

constexpr int UpDownWidth = 64;

// An up-down: its arrows, the arrow keys and the wheel step the value, and a
// value may be typed. The size takes effect when the mouse or the key is
// released, at each turn of the wheel, and for a typed value on Enter or when
// the field loses the focus; a typed value is brought into the limits and
// onto the steps the arrows make.
class SizeUpDown : public QSpinBox {
public:
  SizeUpDown(QWidget *parent, const char *name) : QSpinBox(parent) {
    setObjectName(name);
    setFixedWidth(UpDownWidth);
    setKeyboardTracking(false);
  }

protected:
  // Any number may be typed, also one beyond the limits, which fixup then
  // brings to the nearest limit; only other characters are refused. A field
  // left empty shows the size it had.
  QValidator::State validate(QString &input, int &pos) const override {
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
      return state;
    for (const QChar c : input)
      if (!c.isDigit())
        return QValidator::Invalid;
    return QValidator::Intermediate;
  }
  void fixup(QString &input) const override {
    bool ok = false;
    const int value = input.toInt(&ok);
    if (ok)
      input = QString::number(std::clamp(value, minimum(), maximum()));
  }
};

bool IsStepKey(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
         key == Qt::Key_PageDown;
}

// "Length = 36 (= 16812 mm)": the size in the layer's pixels and in the
// game's millimetres.
QString SizeLabelText(const QString &name, int pixels, int layer) {
  return QStringLiteral("%1 = %2 (= %3 mm)")
      .arg(name)
      .arg(pixels)
      .arg(SizeInMillimetres(pixels, layer));
}

// A row of the Size page: its up-down, its label and the label's text.
struct SizeRow {
  QSpinBox *upDown;
  QLabel *label;
  int text;
  SizeKind kind;
};

std::array<SizeRow, 4> SizeRows(const PropertyPages &p) {
  return {{{p.ud0, p.labLength, texts::editor::Length, SizeKind::Length},
           {p.ud1, p.labHeightS, texts::editor::SideHeight, SizeKind::SideHeight},
           {p.ud2, p.labWidth, texts::editor::Width, SizeKind::Width},
           {p.ud3, p.labHeightF, texts::editor::FrontHeight, SizeKind::FrontHeight}}};
}

// The check boxes of the flags with the choices they show; the zoom layer
// boxes are not flags.
std::array<std::pair<QCheckBox *, bool FlagChoices::*>, 8> FlagBoxes(const PropertyPages &p) {
  return {{{p.cbSE, &FlagChoices::singleEnded},
           {p.cbMotor, &FlagChoices::motorized},
           {p.cbRev, &FlagChoices::rev},
           {p.cbLwx, &FlagChoices::lwx},
           {p.cbExtraBack, &FlagChoices::extraFrontRear},
           {p.cbExtraSide, &FlagChoices::extraSide},
           {p.cbDoorsRight, &FlagChoices::doorsRight},
           {p.cbDoorsLeft, &FlagChoices::doorsLeft}}};
}

} // namespace

PropertyPages::PropertyPages(QWidget *sizeSheet, QWidget *generalSheet, QWidget *displaySheet,
                             const std::array<QLineEdit *, InfoCount> &infoEdits,
                             PropertyEditor &editor, const LangLookup &text, Prompter &prompter,
                             QObject *parent)
    : QObject(parent), Info(infoEdits), editor_(editor), text_(text), prompter_(prompter) {
  BuildSizeSheet(sizeSheet);
  BuildFlagSheet(generalSheet, {&cbSE, &cbMotor, &cbZoom2, &cbZoom4},
                 {"cbSE", "cbMotor", "cbZoom2", "cbZoom4"});
  BuildFlagSheet(displaySheet,
                 {&cbRev, &cbLwx, &cbExtraBack, &cbExtraSide, &cbDoorsRight, &cbDoorsLeft},
                 {"cbRev", "cbLwx", "cbExtraBack", "cbExtraSide", "cbDoorsRight", "cbDoorsLeft"});
  for (QCheckBox *box :
       {cbSE, cbMotor, cbRev, cbLwx, cbExtraBack, cbExtraSide, cbDoorsRight, cbDoorsLeft})
    connect(box, &QCheckBox::clicked, this, &PropertyPages::PropertiesClick);
  connect(cbZoom2, &QCheckBox::clicked, this, [this] { cbZoomClick(LayerZoom2); });
  connect(cbZoom4, &QCheckBox::clicked, this, [this] { cbZoomClick(LayerZoom4); });
  for (QLineEdit *edit : Info) {
    edit->setMaxLength(MaxInfoLength);
    connect(edit, &QLineEdit::textChanged, this, &PropertyPages::InfoChange);
  }
  ApplyLanguage();
}

void PropertyPages::BuildSizeSheet(QWidget *sheet) {
  auto *grid = new QGridLayout(sheet);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setVerticalSpacing(6);
  const std::array<std::pair<QSpinBox **, const char *>, 4> upDowns = {
      {{&ud0, "ud0"}, {&ud1, "ud1"}, {&ud2, "ud2"}, {&ud3, "ud3"}}};
  const std::array<std::pair<QLabel **, const char *>, 4> labels = {{{&labLength, "labLength"},
                                                                     {&labHeightS, "labHeightS"},
                                                                     {&labWidth, "labWidth"},
                                                                     {&labHeightF, "labHeightF"}}};
  for (int row = 0; row < 4; ++row) {
    QSpinBox *upDown = new SizeUpDown(sheet, upDowns[row].second);
    *upDowns[row].first = upDown;
    upDown->installEventFilter(this);
    connect(upDown, &QSpinBox::editingFinished, this, [this, upDown] { CommitSize(upDown); });
    auto *label = new QLabel(sheet);
    label->setObjectName(labels[row].second);
    *labels[row].first = label;
    grid->addWidget(upDown, row, 0);
    grid->addWidget(label, row, 1);
  }
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(4, 1);
}

void PropertyPages::BuildFlagSheet(QWidget *sheet, std::initializer_list<QCheckBox **> boxes,
                                   std::initializer_list<const char *> names) {
  auto *column = new QVBoxLayout(sheet);
  column->setContentsMargins(8, 4, 8, 4);
  column->setSpacing(0);
  auto name = names.begin();
  for (QCheckBox **box : boxes) {
    *box = new QCheckBox(sheet);
    (*box)->setObjectName(*name++);
    column->addWidget(*box);
  }
  column->addStretch(1);
}

void PropertyPages::ApplyLanguage() {
  const std::array<std::pair<QCheckBox *, int>, 10> captions = {
      {{cbSE, texts::editor::SingleEnded},
       {cbMotor, texts::editor::Motor},
       {cbZoom2, texts::editor::Zoom2},
       {cbZoom4, texts::editor::Zoom4},
       {cbRev, texts::editor::Rev},
       {cbLwx, texts::editor::Lwx},
       {cbExtraBack, texts::editor::ExtraBack},
       {cbExtraSide, texts::editor::ExtraSide},
       {cbDoorsRight, texts::editor::DoorsRight},
       {cbDoorsLeft, texts::editor::DoorsLeft}}};
  for (const auto &[box, number] : captions)
    box->setText(text_(number, LangEntry::Keep));
  // The labels beside the up-downs carry their values; the up-downs are
  // named by the size alone.
  for (const SizeRow &row : SizeRows(*this))
    row.upDown->setAccessibleName(text_(row.text, LangEntry::Keep));
  // Each size label is as wide as its text at the largest size of any layer,
  // so no value is cut off and the pages keep their width while sizes change.
  for (const SizeRow &row : SizeRows(*this)) {
    const int largest = SizeRangeOf(row.kind, LayerZoom4).maximum;
    row.label->setMinimumWidth(row.label->fontMetrics().horizontalAdvance(
        SizeLabelText(text_(row.text, LangEntry::Keep), largest, LayerZoom4)));
  }
}

bool PropertyPages::eventFilter(QObject *watched, QEvent *event) {
  auto *upDown = qobject_cast<QSpinBox *>(watched);
  if (!upDown)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonRelease: CommitSize(upDown); break;
  case QEvent::KeyRelease: {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (IsStepKey(key->key()) && !key->isAutoRepeat())
      CommitSize(upDown);
    break;
  }
  case QEvent::Wheel:
    // A turn of the wheel has no release: the step it made takes effect at
    // once, with the checks of every other step.
    static_cast<QObject *>(upDown)->event(event);
    CommitSize(upDown);
    return true;
  default: break;
  }
  return false;
}

void PropertyPages::SetChecked(QCheckBox *box, bool checked) {
  const bool was = guard_;
  guard_ = true;
  box->setChecked(checked);
  guard_ = was;
}

void PropertyPages::SetLayerControls() {
  const int layer = editor_.Layer();
  const bool normal = layer == LayerNormal;
  guard_ = true;
  for (int i = 1; i < InfoCount; ++i) {
    Info[i]->setEnabled(normal);
    if (!normal)
      Info[i]->clear();
  }
  guard_ = false;
  ud0->setEnabled(normal);
  for (const SizeRow &row : SizeRows(*this)) {
    const SizeRange range = SizeRangeOf(row.kind, layer);
    row.upDown->setRange(range.minimum, range.maximum);
    row.upDown->setSingleStep(range.step);
  }
  editor_.UpdateDisplayChoices();
}

void PropertyPages::ShowFlags() {
  const FlagChoices c = FlagChoicesOf(editor_.Vehicle(), editor_.Layer());
  for (const auto &[box, choice] : FlagBoxes(*this))
    SetChecked(box, c.*choice);
  UpdateFlagChoices();
}

void PropertyPages::LoadProperties() {
  SetLayerControls();
  guard_ = true;
  TVehicle &v = editor_.Vehicle();
  const int layer = editor_.Layer();
  ShowFlags();
  if (layer == LayerNormal) {
    for (int i = 0; i < InfoCount; ++i)
      Info[i]->setText(v.Info[i]);
  } else {
    Info[0]->setText(v.ZoomText[layer]);
  }
  // The up-downs cannot show sizes outside their limits.
  const bool clamped = ClampSizes(v, layer);
  for (const SizeRow &row : SizeRows(*this))
    row.upDown->setValue(ShownSize(v, layer, row.kind));
  cbZoom2->setChecked(v.ZoomPresent[LayerZoom2]);
  cbZoom4->setChecked(v.ZoomPresent[LayerZoom4]);
  guard_ = false;
  ShowSizes();
  if (clamped)
    editor_.MarkModified();
}

void PropertyPages::UpdateFlagChoices() {
  const bool normal = editor_.Layer() == LayerNormal;
  cbRev->setEnabled(normal && !cbExtraBack->isChecked());
  cbLwx->setEnabled(normal && !cbExtraBack->isChecked());
  cbExtraBack->setEnabled(normal && !cbRev->isChecked() && !cbLwx->isChecked());
  cbExtraSide->setEnabled(normal);
}

void PropertyPages::PropertiesClick() {
  if (guard_)
    return;
  TVehicle &v = editor_.Vehicle();
  const int layer = editor_.Layer();
  const bool hadExtraBack = v.Flags[layer] & FlagExtraFrontRear;
  FlagChoices c;
  for (const auto &[box, choice] : FlagBoxes(*this))
    c.*choice = box->isChecked();
  const std::array<std::uint32_t, LayerCount> old = v.Flags;
  v.Flags = RebuildFlags(c, old, layer);
  // A zoom layer keeps its flags in its zoom file, which must then be
  // written again.
  for (int zoom = 0; zoom < ZoomLayerCount; ++zoom)
    if (v.ZoomPresent[zoom] && v.Flags[zoom] != old[zoom])
      v.ZoomModified[zoom] = true;
  // The boxes show what was written: a pair that excludes each other (Rev
  // and extra front/rear, set together by another program) is dropped.
  ShowFlags();
  editor_.UpdateDisplayChoices();
  if (cbExtraBack->isChecked() != hadExtraBack)
    editor_.ArrangeViews();
  editor_.MarkModified();
}

bool PropertyPages::AskAboutSteam(SteamFit fit) {
  if (fit == SteamFit::Beyond) {
    prompter_.Message(PromptIcon::Warning, PromptButtons::Ok,
                      text_(texts::message::WarningCaption, LangEntry::Keep),
                      text_(texts::message::SteamBeyondLength, LangEntry::Keep));
    return false;
  }
  return prompter_.Message(PromptIcon::Question, PromptButtons::YesNo,
                           text_(texts::message::QuestionCaption, LangEntry::Keep),
                           text_(texts::message::ShortenSteam, LangEntry::Keep)) ==
         PromptAnswer::Yes;
}

void PropertyPages::CommitSize(QSpinBox *upDown) {
  // A box asked about the steam points takes the focus, which ends the
  // editing of a field again: one change asks once.
  if (guard_ || asking_)
    return;
  TVehicle &v = editor_.Vehicle();
  const int layer = editor_.Layer();
  for (const SizeRow &row : SizeRows(*this)) {
    if (row.upDown != upDown)
      continue;
    asking_ = true;
    const SizeEditOutcome outcome = EditSize(v, layer, row.kind, upDown->value(),
                                             [this](SteamFit fit) { return AskAboutSteam(fit); });
    asking_ = false;
    // The field shows what the vehicle has: the value taken, brought onto
    // the steps, or after a refusal the old one.
    guard_ = true;
    upDown->setValue(ShownSize(v, layer, row.kind));
    guard_ = false;
    if (outcome == SizeEditOutcome::Changed) {
      ShowSizes();
      editor_.MarkModified();
    }
    return;
  }
}

void PropertyPages::SetFrontHeight(int height) {
  TVehicle &v = editor_.Vehicle();
  const int layer = editor_.Layer();
  if (EditSize(v, layer, SizeKind::FrontHeight, height, [](SteamFit) { return false; }) !=
      SizeEditOutcome::Changed)
    return;
  guard_ = true;
  ud3->setValue(ShownSize(v, layer, SizeKind::FrontHeight));
  guard_ = false;
  ShowSizes();
}

void PropertyPages::ShowSizes() {
  const int layer = editor_.Layer();
  for (const SizeRow &row : SizeRows(*this))
    row.label->setText(SizeLabelText(text_(row.text, LangEntry::Keep), row.upDown->value(), layer));
  editor_.ArrangeViews();
}

void PropertyPages::cbZoomClick(int layer) {
  if (guard_)
    return;
  TVehicle &vehicle = editor_.Vehicle();
  QCheckBox *box = layer == LayerZoom2 ? cbZoom2 : cbZoom4;
  ZoomSwitchOutcome outcome;
  try {
    outcome = SwitchZoomLayer(vehicle, layer, editor_.ZoomFileBase(),
                              [this, layer](ZoomQuestion q) { return Confirm(q, layer); });
    // The editor shows a layer read from its file at once: it is made here,
    // not first in a paint.
    if (outcome.result == ZoomSwitch::Read)
      vehicle.MakeLayers();
  } catch (const std::bad_alloc &) {
    // Out of memory: the layer read is given up again, as if never asked
    // for, and the application tells the failure.
    if (outcome.result == ZoomSwitch::Read)
      vehicle.FreeLayer(layer);
    SetChecked(box, vehicle.ZoomPresent[layer]);
    throw;
  }
  // The box shows whether the layer is there now.
  SetChecked(box, vehicle.ZoomPresent[layer]);
  if (outcome.result == ZoomSwitch::Kept || outcome.result == ZoomSwitch::NotCreated)
    return;
  // The history holds pixels of a layer that came or went.
  editor_.ClearUndo();
  switch (outcome.result) {
  case ZoomSwitch::Removed:
    editor_.ShowLayer(LayerNormal);
    LoadProperties();
    editor_.UpdateLayerTabs();
    // The layer's zoom file goes at the next save.
    editor_.MarkModified();
    break;
  case ZoomSwitch::ReadFailed:
    prompter_.Error(text_(texts::message::ErrorCaption, LangEntry::Keep),
                    FormatLangText(text_(texts::message::FileError, LangEntry::Keep),
                                   QDir::toNativeSeparators(outcome.path)));
    break;
  case ZoomSwitch::Read: editor_.UpdateLayerTabs(); break;
  case ZoomSwitch::Created:
    LoadProperties();
    editor_.UpdateLayerTabs();
    editor_.ShowLayer(layer);
    // The new layer exists only in memory until the next save.
    editor_.MarkModified();
    break;
  case ZoomSwitch::Kept:
  case ZoomSwitch::NotCreated: break;
  }
}

bool PropertyPages::Confirm(ZoomQuestion question, int layer) {
  if (question == ZoomQuestion::Remove)
    return prompter_.Message(PromptIcon::Warning, PromptButtons::YesNo,
                             text_(texts::message::WarningCaption, LangEntry::Keep),
                             text_(texts::message::RemoveZoom, LangEntry::Keep)) ==
           PromptAnswer::Yes;
  const int text = layer == LayerZoom2 ? texts::message::CreateZoom2 : texts::message::CreateZoom4;
  return prompter_.Message(PromptIcon::Question, PromptButtons::YesNo,
                           text_(texts::message::QuestionCaption, LangEntry::Keep),
                           text_(text, LangEntry::Keep)) == PromptAnswer::Yes;
}

void PropertyPages::InfoChange() {
  if (guard_)
    return;
  TVehicle &v = editor_.Vehicle();
  const int layer = editor_.Layer();
  if (layer != LayerNormal) {
    if (Info[0]->text() != v.ZoomText[layer]) {
      v.ZoomText[layer] = Info[0]->text();
      editor_.MarkModified();
    }
    return;
  }
  bool changed = false;
  for (int i = 0; i < InfoCount; ++i) {
    if (Info[i]->text() == v.Info[i])
      continue;
    v.Info[i] = Info[i]->text();
    changed = true;
    if (i == 0)
      editor_.VehicleRenamed();
  }
  if (changed) {
    editor_.MarkModified();
    editor_.UpdateCaption();
  }
}

} // namespace kwy
