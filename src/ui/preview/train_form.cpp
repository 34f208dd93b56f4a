/*
 * Shows a fleet's vehicles as one picture under a row of controls and exports that picture as a
 * PNG. A change of any control runs FollowFleet, which reads the controls through Settings, builds
 * a new TrainPicture from the fleet, hands it to the view and rewrites the status line.
 * bExportClick paints the picture FollowFleet stored last, so the export matches what is on
 * screen. The fleet and the host are held by reference and have to outlive the window.
 */
#include "ui/preview/train_form.h"

#include "core/lang/file_error_text.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/editor.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/pictures.h"
#include "core/model/fleet.h"
#include "core/platform/file_replace.h"
#include "core/prompt/prompter.h"
#include "core/save/temporary_names.h"
#include "render/png_bytes.h"
#include "ui/common/document_shell.h"
#include "ui/editor/tool_panel.h"
#include "ui/preview/train_host.h"
#include "ui/preview/train_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

namespace kwy {

namespace {

constexpr QSize DesignedSize(720, 260);

// The scales by the names of the editor's tabs.
constexpr std::pair<int, int> ScaleChoices[] = {{texts::editor::NormalTab, LayerNormal},
                                                {texts::editor::Zoom2Tab, LayerZoom2},
                                                {texts::editor::Zoom4Tab, LayerZoom4}};

// A choice of `values`, each item holding its value; the texts come with the
// language.
QComboBox *ChoiceBox(QWidget *parent, const char *name, const QList<int> &values) {
  // The items start without text; ApplyLanguage fills them in. Code finds an item by its value, so
  // the order of `values` decides only the order in the list and which item is chosen first.
  auto *box = new QComboBox(parent);
  box->setObjectName(name);
  for (const int value : values)
    box->addItem(QString(), value);
  return box;
}

QSpinBox *UpDown(QWidget *parent, const char *name, int low, int high, int value) {
  auto *box = new QSpinBox(parent);
  box->setObjectName(name);
  // The range has to come before the value: setValue clamps to the range in force, and a new spin
  // box allows 0 to 99.
  box->setRange(low, high);
  box->setValue(value);
  return box;
}

QLabel *Label(QWidget *parent, const char *name, QWidget *buddy) {
  auto *label = new QLabel(parent);
  label->setObjectName(name);
  // With a buddy, a shortcut letter marked by & in the label's text moves the focus to the
  // control.
  label->setBuddy(buddy);
  return label;
}

} // namespace

TTrainForm::TTrainForm(const WindowContext &context, const TFleet &fleet, TrainHost &host)
    : TMdiChild(context, TrainFormTag), fleet_(fleet), host_(host), picture_({}, {}) {
  setObjectName("TrainForm");
  cbScale = ChoiceBox(this, "cbScale", {LayerNormal, LayerZoom2, LayerZoom4});
  LabScale = Label(this, "LabScale", cbScale);
  udZoom = UpDown(this, "udZoom", 1, MaxTrainZoom, DefaultZoom);
  LabZoom = Label(this, "LabZoom", udZoom);
  udGap = UpDown(this, "udGap", 0, MaxTrainGap, DefaultTrainGap);
  LabGap = Label(this, "LabGap", udGap);
  cbNight = ChoiceBox(this, "cbNight",
                      {int(NightMode::Daylight), int(NightMode::Night0), int(NightMode::Night01),
                       int(NightMode::Night012)});
  // The panel's night mode is only the starting choice; nothing here ties the two together
  // afterwards.
  cbNight->setCurrentIndex(cbNight->findData(int(context.panel.NightMode())));
  cbDisplay =
      ChoiceBox(this, "cbDisplay", {DisplayNormal, DisplayExtraSide, DisplayDoors, DisplayBoth});
  bExport = new QPushButton(this);
  bExport->setObjectName("bExport");

  TrainBox = new TrainView;
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName("ScrollBox");
  // The scroll area takes ownership of the view, which is why it was made without a parent. The
  // area does not resize its widget by default, so the size TrainView gives itself sets how far
  // the bars scroll.
  ScrollBox->setWidget(TrainBox);
  ScrollBox->setAlignment(Qt::AlignCenter);
  QPalette panel = ScrollBox->palette();
  // The space around a picture smaller than the window gets the view's own background, so no edge
  // shows between them.
  panel.setColor(QPalette::Window, TrainView::Background());
  ScrollBox->setPalette(panel);
  ScrollBox->setBackgroundRole(QPalette::Window);
  LabStatus = new QLabel(this);
  LabStatus->setObjectName("LabStatus");

  auto *controls = new QHBoxLayout;
  for (const auto &[label, control] :
       {std::pair<QLabel *, QWidget *>{LabScale, cbScale}, {LabZoom, udZoom}, {LabGap, udGap}}) {
    controls->addWidget(label);
    controls->addWidget(control);
    controls->addSpacing(8);
  }
  // Their items say what they choose.
  controls->addWidget(cbNight);
  controls->addWidget(cbDisplay);
  controls->addStretch(1);
  controls->addWidget(bExport);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(controls);
  layout->addWidget(ScrollBox, 1);
  layout->addWidget(LabStatus);

  // Connected after the starting values are set, so that setting them does not run FollowFleet on
  // a half-built window. The first run comes from ApplyLanguage below.
  for (QComboBox *box : {cbScale, cbNight, cbDisplay})
    connect(box, &QComboBox::currentIndexChanged, this, &TTrainForm::FollowFleet);
  for (QSpinBox *box : {udZoom, udGap})
    connect(box, &QSpinBox::valueChanged, this, &TTrainForm::FollowFleet);
  connect(bExport, &QPushButton::clicked, this, &TTrainForm::bExportClick);

  ApplyLanguage(LanguageApply::Create);
  resize(DesignedSize);
}

TTrainForm::~TTrainForm() = default;

QSize TTrainForm::sizeHint() const { return DesignedSize; }

TFileForm *TTrainForm::OwnerFileForm() { return host_.HostFileForm(); }

TrainSettings TTrainForm::Settings() const {
  // Each combo box has a current item from the start, as Qt selects the first one added to an
  // empty box: a new preview begins with LayerNormal and DisplayNormal. Without a current item,
  // toInt would turn the missing value into 0.
  TrainSettings settings;
  settings.layer = cbScale->currentData().toInt();
  settings.zoom = udZoom->value();
  settings.gap = udGap->value();
  settings.night = NightMode(cbNight->currentData().toInt());
  settings.displayMode = cbDisplay->currentData().toInt();
  return settings;
}

void TTrainForm::ApplyLanguage(LanguageApply) {
  for (const auto &[text, layer] : ScaleChoices)
    cbScale->setItemText(cbScale->findData(layer), Text(text));
  // The panel's radios have taken the texts of the night and display
  // choices from the language for good.
  const ToolPanel &panel = Context().panel;
  for (int i = 0; i < cbNight->count(); ++i)
    cbNight->setItemText(i, panel.NightModeCaption(NightMode(cbNight->itemData(i).toInt())));
  for (int i = 0; i < cbDisplay->count(); ++i)
    cbDisplay->setItemText(i, panel.DisplayModeCaption(cbDisplay->itemData(i).toInt()));
  LabScale->setText(Text(texts::pictures::Scale));
  LabZoom->setText(Text(texts::pictures::Zoom));
  LabGap->setText(Text(texts::pictures::Gap));
  bExport->setText(Text(texts::pictures::Export));
  // New item texts do not emit currentIndexChanged, so the caption and the status line, which are
  // in the language too, need this call. While the window is being built it also makes the first
  // picture.
  FollowFleet();
}

void TTrainForm::UpdateCaption() {
  setWindowTitle(FormatLangText(Text(texts::pictures::Caption), host_.FleetTitle(fleet_)));
}

// Builds everything anew rather than tracking what changed, so one call covers changed settings,
// vehicles, order, pixels and language. A fleet with nothing to show still replaces the old
// picture, and Export stays disabled until a later call finds something.
void TTrainForm::FollowFleet() {
  UpdateCaption();
  std::vector<const TVehicle *> vehicles;
  for (const auto &vehicle : fleet_.Vehicles)
    vehicles.push_back(vehicle.get());
  picture_ = TrainPicture(vehicles, Settings());
  TrainBox->SetPicture(picture_);
  if (picture_.Empty()) {
    LabStatus->setText(Text(texts::pictures::NothingShown));
    bExport->setEnabled(false);
    return;
  }
  bExport->setEnabled(true);
  QString status = FormatLangText(Text(texts::pictures::Shown), int(picture_.Cars().size()),
                                  picture_.Size().width(), picture_.Size().height());
  // The second sentence appears only when some vehicles lack the chosen scale; it gives their
  // number and then the number of all cars shown.
  if (picture_.Substituted() > 0)
    status +=
        QStringLiteral("  ") + FormatLangText(Text(texts::pictures::Substituted),
                                              picture_.Substituted(), int(picture_.Cars().size()));
  LabStatus->setText(status);
}

QString TTrainForm::ProposedFileName() const {
  QString name = fleet_.Name.trimmed();
  for (QChar &c : name)
    if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20)
      c = u'_';
  return (name.isEmpty() ? QStringLiteral("train") : name) + QStringLiteral(".png");
}

void TTrainForm::bExportClick() {
  const QImage image = picture_.Paint();
  // No image comes either from an empty picture or from a lack of memory for the full size, which
  // can be far larger than the part the view paints. Empty() tells the two apart for the message.
  if (image.isNull()) {
    Shell().ShowStatusMessage(
        Text(picture_.Empty() ? texts::pictures::NothingShown : texts::message::OutOfMemory));
    return;
  }
  FileDialogRequest request;
  request.title = Text(texts::pictures::ExportTitle);
  request.filter = Text(texts::pictures::PngFilter) + QStringLiteral("|*.png|") +
                   Text(texts::message::AnyFileFilter) + QStringLiteral("|*.*");
  const QString document = host_.DocumentPath();
  // Only an absolute path names a folder to start in; for a relative one the request's folder
  // stays unset.
  if (!QFileInfo(document).isRelative())
    request.folder = QFileInfo(document).path();
  request.fileName = ProposedFileName();
  request.defaultExtension = QStringLiteral("png");
  request.confirmOverwrite = true;
  const auto path = Prompts().SaveFile(request);
  // Without a path from the dialog nothing is written and nothing is reported.
  if (!path)
    return;
  const ReplaceResult written = WriteReplacing(*path, TemporaryPath, PngBytes(image));
  if (written.outcome != ReplaceOutcome::Replaced)
    Prompts().Error(Text(texts::message::ErrorCaption),
                    FileErrorText([this](int number) { return Text(number); }, written.failedPath,
                                  {written.problem}));
}

void TTrainForm::closeEvent(QCloseEvent *event) {
  // The host hears of it while the form is still whole. The close is never refused, as the preview
  // holds no work of its own that could be lost.
  host_.TrainClosed(*this);
  event->accept();
}

} // namespace kwy
