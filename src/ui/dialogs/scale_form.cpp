/*
 * Redraws the layer shown in an editor from another layer, with a picture of one view before and
 * after. A new source goes through cbFromChange, which picks the methods that fit the direction,
 * and then to UpdatePreview; a click on a method or scope goes there directly. UpdatePreview
 * checks the pair of layers, enables or disables Apply and draws the result on a copy of the
 * vehicle. The editor's own vehicle is left alone until bApplyClick calls RedrawLayer. The choices
 * live in the widgets, and the selection is asked from the editor each time.
 */
#include "ui/dialogs/scale_form.h"

#include "core/lang/lang_format.h"
#include "core/lang/texts/editor.h"
#include "core/lang/texts/scale.h"
#include "render/paint_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kwy {

namespace {

// The preview shows one view at most this wide, in whole screen pixels per
// vehicle pixel.
constexpr int PreviewWidth = 512;

QRadioButton *Radio(QWidget *parent, const char *name, const QString &text) {
  auto *radio = new QRadioButton(text, parent);
  radio->setObjectName(name);
  return radio;
}

QLabel *Picture(QWidget *parent, const char *name) {
  auto *label = new QLabel(parent);
  label->setObjectName(name);
  // A picture has no text of its own to be read out, so the object name stands in.
  label->setAccessibleName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  return label;
}

// The view the preview shows: the selection's, else the left side where it is
// shown, else the first view shown.
int PreviewView(const ScaleEditor &editor) {
  if (const auto area = editor.SelectedArea())
    return area->view;
  const std::uint16_t views = editor.ShownViews();
  // A mask of 0b0111 gives 1 here; 0b0101 lacks bit 1 and gives 0 from the loop. An empty mask
  // still ends in 1.
  if (views & (1u << 1))
    return 1;
  for (int v = 0; v < ViewCount; ++v)
    if (views & (1u << v))
      return v;
  return 1;
}

} // namespace

// The order of the add calls is the order in the source box, whose first entry is selected at the
// start. With all layers present, LayerZoom4 gets LayerNormal, then LayerZoom2. The result is
// empty when no other layer is present.
std::vector<int> ScaleSourceLayers(const TVehicle &vehicle, int layer) {
  std::vector<int> sources;
  const auto add = [&](int l) {
    if (l != layer && vehicle.LayerPresent(l))
      sources.push_back(l);
  };
  if (layer == LayerNormal) {
    add(LayerZoom2);
    add(LayerZoom4);
  } else {
    add(LayerNormal);
    if (layer == LayerZoom4)
      add(LayerZoom2);
  }
  return sources;
}

TScaleForm::TScaleForm(ScaleEditor &editor, const LangLookup &text, QWidget *parent)
    : QDialog(parent), editor_(editor), text_(text) {
  setObjectName("ScaleForm");
  setWindowTitle(text_(texts::scale::Caption, LangEntry::Keep));
  const auto t = [this](int number) { return text_(number, LangEntry::Keep); };

  LabFrom = new QLabel(t(texts::scale::From), this);
  LabFrom->setObjectName("LabFrom");
  cbFrom = new QComboBox(this);
  cbFrom->setObjectName("cbFrom");
  LabFrom->setBuddy(cbFrom);
  // The layer number travels as the item's data, as the index in the box says nothing about the
  // layer; FromLayer reads it back.
  for (const int layer : ScaleSourceLayers(editor_.Vehicle(), editor_.Layer()))
    cbFrom->addItem(LayerName(layer), layer);

  rbDoubled = Radio(this, "rbDoubled", t(texts::scale::Doubled));
  rbSmooth = Radio(this, "rbSmooth", t(texts::scale::Smooth));
  rbMajority = Radio(this, "rbMajority", t(texts::scale::Majority));
  rbTopLeft = Radio(this, "rbTopLeft", t(texts::scale::TopLeft));
  // All the radio buttons share one parent, and Qt would treat them as a single exclusive set. Two
  // groups let a method and a scope be checked side by side.
  auto *methods = new QButtonGroup(this);
  for (QRadioButton *radio : {rbDoubled, rbSmooth, rbMajority, rbTopLeft})
    methods->addButton(radio);

  rbViews = Radio(this, "rbViews", t(texts::scale::ViewsShown));
  rbSelection = Radio(this, "rbSelection", t(texts::scale::Selection));
  auto *scope = new QButtonGroup(this);
  scope->addButton(rbViews);
  scope->addButton(rbSelection);
  // The selection, where there is one, is the scope the dialog starts with.
  const bool selected = editor_.SelectedArea().has_value();
  rbSelection->setEnabled(selected);
  (selected ? rbSelection : rbViews)->setChecked(true);

  LabBefore = new QLabel(t(texts::scale::Before), this);
  LabBefore->setObjectName("LabBefore");
  PreviewBefore = Picture(this, "PreviewBefore");
  LabAfter = new QLabel(t(texts::scale::After), this);
  LabAfter->setObjectName("LabAfter");
  PreviewAfter = Picture(this, "PreviewAfter");
  LabProblem = new QLabel(this);
  LabProblem->setObjectName("LabProblem");
  LabProblem->setWordWrap(true);

  auto *buttons = new QDialogButtonBox(this);
  bApply = buttons->addButton(t(texts::scale::Apply), QDialogButtonBox::AcceptRole);
  bApply->setObjectName("bApply");
  CloseBtn = buttons->addButton(t(texts::scale::Close), QDialogButtonBox::RejectRole);
  CloseBtn->setObjectName("CloseBtn");

  auto *form = new QGridLayout;
  form->addWidget(LabFrom, 0, 0);
  form->addWidget(cbFrom, 0, 1);
  auto *choices = new QVBoxLayout;
  for (QRadioButton *radio : {rbDoubled, rbSmooth, rbMajority, rbTopLeft})
    choices->addWidget(radio);
  choices->addSpacing(8);
  choices->addWidget(rbViews);
  choices->addWidget(rbSelection);
  form->addLayout(choices, 1, 1);
  auto *previews = new QGridLayout;
  previews->addWidget(LabBefore, 0, 0);
  previews->addWidget(PreviewBefore, 1, 0);
  previews->addWidget(LabAfter, 2, 0);
  previews->addWidget(PreviewAfter, 3, 0);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(previews);
  layout->addWidget(LabProblem);
  layout->addWidget(buttons);

  // Connected after the box is filled: the first addItem changes the current index and would run
  // cbFromChange before the other widgets exist. buttonClicked reports clicks but not setChecked,
  // so the changes made in cbFromChange do not update the preview a second time.
  connect(cbFrom, &QComboBox::currentIndexChanged, this, &TScaleForm::cbFromChange);
  connect(methods, &QButtonGroup::buttonClicked, this, &TScaleForm::UpdatePreview);
  connect(scope, &QButtonGroup::buttonClicked, this, &TScaleForm::UpdatePreview);
  connect(bApply, &QPushButton::clicked, this, &TScaleForm::bApplyClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
  // Checks the first method and draws the first preview; until here no method is checked.
  cbFromChange();
}

QString TScaleForm::LayerName(int layer) const {
  const int number = layer == LayerNormal  ? texts::editor::NormalTab
                     : layer == LayerZoom2 ? texts::editor::Zoom2Tab
                                           : texts::editor::Zoom4Tab;
  return text_(number, LangEntry::Keep);
}

// With an empty box it answers the target layer itself, which UpdatePreview takes as a missing
// source.
int TScaleForm::FromLayer() const {
  return cbFrom->currentIndex() < 0 ? editor_.Layer() : cbFrom->currentData().toInt();
}

// Majority is also the answer when no method is checked.
ScaleMethod TScaleForm::Method() const {
  if (rbDoubled->isChecked())
    return ScaleMethod::Doubled;
  if (rbSmooth->isChecked())
    return ScaleMethod::Smooth;
  return rbTopLeft->isChecked() ? ScaleMethod::TopLeft : ScaleMethod::Majority;
}

// The direction of the source decides which methods apply; the smoothing
// one of each direction is the first choice.
void TScaleForm::cbFromChange() {
  // Up means that the target has the larger scale, as when a zoom layer is drawn from the normal
  // one.
  const bool up = LayerScale(editor_.Layer()) > LayerScale(FromLayer());
  for (QRadioButton *radio : {rbDoubled, rbSmooth})
    radio->setVisible(up);
  for (QRadioButton *radio : {rbMajority, rbTopLeft})
    radio->setVisible(!up);
  // A method that still fits is kept. Coming from TopLeft, rbDoubled is not checked, so Smooth is
  // set and the group clears TopLeft; a hidden button thus never stays the chosen one.
  if (up && !rbDoubled->isChecked())
    rbSmooth->setChecked(true);
  if (!up && !rbTopLeft->isChecked())
    rbMajority->setChecked(true);
  UpdatePreview();
}

void TScaleForm::UpdatePreview() {
  const TVehicle &vehicle = editor_.Vehicle();
  const int layer = editor_.Layer(), from = FromLayer();
  // A source equal to the target stands for an empty source box and is not passed to the check.
  const LayerScaleProblem problem = from == layer
                                        ? LayerScaleProblem::LayerMissing
                                        : CheckLayerScaling(vehicle, from, layer, Method());
  bApply->setEnabled(problem == LayerScaleProblem::None);
  // Only differing sizes are explained in words; the other problems just disable Apply and empty
  // the pictures.
  LabProblem->setText(problem == LayerScaleProblem::SizesDiffer
                          ? FormatLangText(text_(texts::scale::SizesDiffer, LangEntry::Keep),
                                           LayerName(layer), LayerName(from))
                          : QString());
  LabProblem->setVisible(!LabProblem->text().isEmpty());
  if (problem != LayerScaleProblem::None) {
    PreviewBefore->clear();
    PreviewAfter->clear();
    return;
  }
  const int view = PreviewView(editor_);
  const ViewSize extent = vehicle.ViewExtent(view, layer);
  // A view 130 wide gets 512 / 130 = 3, one 30 wide gets 17, cut to 8, and one 600 wide gets 0,
  // raised to 1, so it is wider than PreviewWidth. The inner max keeps a zero width from dividing.
  const int zoom = std::clamp(PreviewWidth / std::max(extent.width, 1), 1, 8);
  TVehicle redrawn = vehicle;
  const auto area = editor_.SelectedArea();
  // Works on the copy, and on the previewed view alone. The rectangle fits that view, because
  // PreviewView answers the selection's view whenever there is a selection.
  ScaleLayer(redrawn, from, layer, Method(), std::uint16_t(1u << view),
             rbSelection->isChecked() && area ? std::optional<PixelRect>(area->rect)
                                              : std::nullopt);
  // Both pictures show the target layer at the same zoom, so that they can be compared pixel by
  // pixel.
  PreviewBefore->setPixmap(
      QPixmap::fromImage(PaintViewCells(vehicle, view, layer, zoom, NightMode::Daylight)));
  PreviewAfter->setPixmap(
      QPixmap::fromImage(PaintViewCells(redrawn, view, layer, zoom, NightMode::Daylight)));
}

void TScaleForm::bApplyClick() {
  const auto area = editor_.SelectedArea();
  const bool selection = rbSelection->isChecked() && area;
  // A selection limits the work to its own view, such as mask 8 for view 3. If the selection has
  // gone, the views shown are redrawn instead.
  editor_.RedrawLayer(FromLayer(), Method(),
                      selection ? std::uint16_t(1u << area->view) : editor_.ShownViews(),
                      selection ? std::optional<PixelRect>(area->rect) : std::nullopt);
  close();
}

} // namespace kwy
