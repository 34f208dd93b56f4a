/*
 * Lets the user pick a vehicle out of a game installation and hands a copy of it to the context's
 * import destination. Control runs down a chain: the installation gives the folder and text table,
 * the category fills sets_, a selected set fills setVehicles_, and a selected vehicle fills the
 * labels and enables Insert. The list models hold row counts while the painters read the two
 * vectors by row, so rows are dropped before a vector is emptied and added after it is filled.
 * During such changes filling_ silences the selection signals, and the code that made the change
 * refreshes the vehicle's details itself.
 */
#include "ui/import/import_form.h"

#include "core/import/game_import.h"
#include "core/import/game_installation.h"
#include "core/import/game_paths.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/import.h"
#include "core/lang/texts/message.h"
#include "core/model/program_info.h"
#include "core/model/vehicle.h"
#include "core/platform/path_compare.h"
#include "core/prompt/prompter.h"
#include "render/vehicle_thumbnail.h"
#include "ui/common/designed_fonts.h"
#include "ui/common/import_destination.h"
#include "ui/import/import_widgets.h"
#include "ui/pictures/arrow_picture.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <new>

namespace kwy {

namespace {

constexpr QSize ClientSize(617, 637);
constexpr int PanelFontPixels = 11;
constexpr int SetListFontPixels = 13;
constexpr int VehicleRowHeight = 31;
// The alternative button's top when both choices show. It replaces the 16 given at creation;
// standing alone, the button moves to 0.
constexpr int AlternativeTopWithStandard = 14;
const QColor DarkBlue(0, 0, 0xA8);
const QColor DarkGreen(0, 0x70, 0);
const QColor UnfocusedFrame(0xAA, 0xAA, 0xAA);

// A 7 x 6 arrow in dark blue on a transparent ground, pointing left or right.
QPixmap Arrow(ArrowDirection direction) {
  QPixmap pixmap(7, 6);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::NoPen);
  painter.setBrush(DarkBlue);
  // The left arrow mirrors the right one, each x becoming 6 - x: the tip goes from (6, 3) to (0,
  // 3).
  const QPolygon shape = direction == ArrowDirection::Right ? QPolygon({{0, 0}, {6, 3}, {0, 6}})
                                                            : QPolygon({{6, 0}, {0, 3}, {6, 6}});
  painter.drawPolygon(shape);
  return pixmap;
}

// Returns the widget in its own type, so that creating, naming and placing it fit in one
// expression without a cast.
template <typename Widget> Widget *Place(Widget *widget, const char *name, QRect geometry) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(geometry);
  return widget;
}

QLabel *MakeLabel(QWidget *parent, const char *name, QPoint at) {
  auto *label = new QLabel(parent);
  return Place(label, name, QRect(at, QSize(200, 13)));
}

} // namespace

// The controls must exist before their texts are set, and the closing UpdateVehicleInfo, finding
// no selection, blanks the labels and hides the arrows and zoom buttons. The search for
// installations waits for the first show, since it may open dialogs.
TImportForm::TImportForm(const WindowContext &context)
    : QDialog(&context.frame), context_(context),
      gameTextFile_(QLatin1String(DefaultGameTextFileName)) {
  setObjectName(QStringLiteral("ImportForm"));
  setModal(true);
  setFixedSize(ClientSize);
  setFont(PanelFont(PanelFontPixels));
  CreateControls();
  ApplyImportTexts();
  UpdateVehicleInfo();
}

// Members are destroyed before QWidget deletes the child lists and models. Taking the rows away
// first keeps a list from asking for a row whose vector is already gone.
TImportForm::~TImportForm() { ClearSets(); }

void TImportForm::CreateControls() {
  Label1 = MakeLabel(this, "Label1", {8, 2});
  InstallBox = Place(new QComboBox(this), "InstallBox", {8, 15, 497, 21});
  InstallBox->setEditable(false);
  BrowseBtn = Place(new QPushButton(this), "BrowseBtn", {512, 14, 99, 25});
  Label2 = MakeLabel(this, "Label2", {8, 42});
  CatBox = Place(new QComboBox(this), "CatBox", {8, 56, 201, 21});
  CatBox->setMaxVisibleItems(18);
  CatBox->setEnabled(false);
  Label3 = MakeLabel(this, "Label3", {8, 82});
  Label4 = Place(new QLabel(this), "Label4", {256, 80, 103, 13});
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // The lambda indexes sets_ without a check, so the model's row count must not exceed the
  // vector's size.
  setRows_ = new ImportRowsModel([this](int row) { return sets_[std::size_t(row)].Name; }, this);
  SetList = Place(new QListView(this), "SetList", {8, 96, 353, 413});
  SetList->setAccessibleName(QStringLiteral("SetList"));
  SetList->setModel(setRows_);
  SetList->setUniformItemSizes(true);
  SetList->setSelectionMode(QAbstractItemView::SingleSelection);
  const QFont fixed = FixedPitchFont(SetListFontPixels);
  SetList->setFont(fixed);
  // A view does not take ownership of its delegate; the parent passed as the last argument deletes
  // it with the list.
  SetList->setItemDelegate(new ImportRowDelegate(
      [this](QPainter &p, const QStyleOptionViewItem &o, int row) {
        SetListDrawItem(p, row, o.rect, o.state & QStyle::State_Selected);
      },
      QFontMetrics(fixed).height(), SetList));

  Label5 = MakeLabel(this, "Label5", {368, 42});
  // These rows have no text: the delegate paints each vehicle's picture from setVehicles_.
  vehicleRows_ = new ImportRowsModel([](int) { return QString(); }, this);
  VehicleBox = Place(new QListView(this), "VehicleBox", {368, 56, 241, 433});
  VehicleBox->setAccessibleName(QStringLiteral("VehicleBox"));
  VehicleBox->setModel(vehicleRows_);
  VehicleBox->setUniformItemSizes(true);
  VehicleBox->setSelectionMode(QAbstractItemView::SingleSelection);
  // Base is both the ground behind the thumbnails and the frame colour of unselected rows in
  // VehicleBoxDrawItem, which makes their frame vanish into the ground.
  QPalette green = VehicleBox->palette();
  green.setColor(QPalette::Base, DarkGreen);
  VehicleBox->setPalette(green);
  VehicleBox->setItemDelegate(new ImportRowDelegate(
      [this](QPainter &p, const QStyleOptionViewItem &o, int row) {
        VehicleBoxDrawItem(p, row, o.rect, o.state & QStyle::State_Selected,
                           VehicleBox->hasFocus());
      },
      VehicleRowHeight, VehicleBox));

  // Lines stand 16 pixels apart: the last begins at 577 and ends at 590, just above the bevel at
  // 596.
  for (int i = 0; i < 5; ++i) {
    Info[i] = new ElidedLabel(this);
    // A screen reader reads the information string itself, as of any label.
    Info[i]->setObjectName(QStringLiteral("Info%1").arg(i));
    Info[i]->setGeometry(8, 513 + 16 * i, 353, 13);
    Info[i]->setAlignment(Qt::AlignCenter);
  }
  LabZ2 = MakeLabel(this, "LabZ2", {367, 495});
  LabZ4 = MakeLabel(this, "LabZ4", {367, 547});
  // Radio buttons exclude one another within their parent. A panel for each zoom keeps the choice
  // for zoom 2 independent of the one for zoom 4.
  Panel2 = Place(new QWidget(this), "Panel2", {365, 510, 221, 34});
  rbStandard2 = Place(new QRadioButton(Panel2), "rbStandard2", {0, 0, 221, 17});
  rbAlter2 = Place(new QRadioButton(Panel2), "rbAlter2", {0, 16, 221, 17});
  Panel4 = Place(new QWidget(this), "Panel4", {367, 560, 219, 32});
  rbStandard4 = Place(new QRadioButton(Panel4), "rbStandard4", {0, 0, 219, 17});
  rbAlter4 = Place(new QRadioButton(Panel4), "rbAlter4", {0, 16, 219, 17});
  rbStandard4->setChecked(true);
  // Right-aligned: the text ends just before the direction pictures.
  MotLabel = Place(new QLabel(this), "MotLabel", {440, 495, 150, 13});
  MotLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ImageBD = Place(new QLabel(this), "ImageBD", {592, 514, 7, 6});
  ImageBD->setAccessibleName(QStringLiteral("ImageBD"));
  ImageBD->setPixmap(Arrow(ArrowDirection::Left));
  ImageSD = Place(new QLabel(this), "ImageSD", {602, 514, 7, 6});
  ImageSD->setAccessibleName(QStringLiteral("ImageSD"));
  ImageSD->setPixmap(Arrow(ArrowDirection::Right));

  Bevel1 = Place(new QFrame(this), "Bevel1", {8, 596, 601, 2});
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Status = Place(new ImportStatusLine(this), "Status", {8, 603, 297, 17});
  Status->setAccessibleName(QStringLiteral("Status"));
  InsertBtn = Place(new QPushButton(this), "InsertBtn", {368, 605, 161, 25});
  InsertBtn->setEnabled(false);
  CloseBtn = Place(new QPushButton(this), "CloseBtn", {536, 604, 73, 25});
  // Buttons in a dialog are auto-default unless told otherwise, and Enter pressed in a list would
  // then click one of them.
  for (QPushButton *button : {BrowseBtn, InsertBtn, CloseBtn})
    button->setAutoDefault(false);

  connect(BrowseBtn, &QPushButton::clicked, this, [this] { BrowseInstallation(); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(InsertBtn, &QPushButton::clicked, this, &TImportForm::InsertBtnClick);
  // activated: only the user's choices, never a selection made here.
  connect(InstallBox, &QComboBox::activated, this, &TImportForm::InstallBoxChange);
  // The box itself names the folder of the installation it shows, as its
  // items do in the open list.
  connect(InstallBox, &QComboBox::currentIndexChanged, this,
          [this] { InstallBox->setToolTip(InstallBox->currentData(Qt::ToolTipRole).toString()); });
  connect(CatBox, &QComboBox::activated, this, &TImportForm::CatBoxChange);
  // The selection, not the current row: a mouse press moves the current row
  // before it selects it, so the row is not yet selected when that is told.
  connect(SetList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // While rows are being replaced, the selection can change before the vectors match it. The
    // filling code does the needed update itself once it is done.
    if (!filling_)
      SetListClick();
  });
  connect(VehicleBox->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!filling_)
      UpdateVehicleInfo();
  });
}

// Runs once, from the constructor: the categories are appended to CatBox, so a second call would
// list them twice.
void TImportForm::ApplyImportTexts() {
  const auto text = [this](int number, LangEntry entry = LangEntry::Consume) {
    return context_.text(number, entry);
  };
  setWindowTitle(text(texts::import::Caption));
  Label1->setText(text(texts::import::Installation));
  BrowseBtn->setText(text(texts::import::Browse));
  Label2->setText(text(texts::import::Category));
  // The loop counts text numbers up from NoCategory, so the category texts must be consecutive and
  // as many as the items. The index in the box is then the item number that LoadSets passes on.
  static_assert(texts::import::NoCategory + CategoryItemCount - 1 == texts::import::Service);
  for (int item = 0; item < CategoryItemCount; ++item)
    CatBox->addItem(text(texts::import::NoCategory + item));
  Label3->setText(text(texts::import::Sets));
  Label4->setText(text(texts::import::SetNumber));
  Label5->setText(text(texts::import::Vehicles));
  InsertBtn->setText(text(texts::import::Insert));
  CloseBtn->setText(text(texts::message::Close, LangEntry::Keep));
  rbStandard2->setText(text(texts::import::Standard2, LangEntry::Keep));
  rbAlter2->setText(text(texts::import::Alter2, LangEntry::Keep));
  rbStandard4->setText(text(texts::import::Standard4));
  rbAlter4->setText(text(texts::import::Alter4));
}

// The search runs on the first show; initialized_, set at its end, lets later shows keep the list
// as it is.
void TImportForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!initialized_)
    FindInstallations();
}

// The item's text is what the user knows the folder by, while its data holds the path used for
// reading. Without a current item the result is an empty string.
QString TImportForm::InstallationFolder() const { return InstallBox->currentData().toString(); }

// An item number equal to the count appends a new entry; a smaller one rewrites that entry in
// place.
void TImportForm::SetInstallationItem(int item, const ListedInstallation &installation) {
  if (item == InstallBox->count())
    InstallBox->addItem(QString());
  InstallBox->setItemText(item, installation.shown);
  InstallBox->setItemData(item, installation.folder);
  // Where the folder lies on this system, when the game's user knows it by
  // another path (a Windows one, under Wine).
  const QString real = QFileInfo(installation.folder).canonicalFilePath();
  // An invalid value is stored when there is nothing to add, which also removes the tip of an
  // earlier folder from a rewritten item. canonicalFilePath is empty for a path that does not
  // exist.
  InstallBox->setItemData(item,
                          installation.shown == installation.folder || real.isEmpty()
                              ? QVariant()
                              : QVariant(QDir::toNativeSeparators(real) + QDir::separator()),
                          Qt::ToolTipRole);
  // Rewriting the current item changes no index, and the first item added to an empty box becomes
  // current before its tip is stored. In both cases currentIndexChanged cannot bring the right
  // tip, so it is set here.
  if (item == InstallBox->currentIndex())
    InstallBox->setToolTip(InstallBox->itemData(item, Qt::ToolTipRole).toString());
}

// The current row counts only while it is also selected, because the list can have a current row
// with no selection. Callers test for -1 as no set.
int TImportForm::SelectedSet() const {
  const QModelIndex current = SetList->currentIndex();
  return current.isValid() && SetList->selectionModel()->isSelected(current) ? current.row() : -1;
}

int TImportForm::SelectedVehicle() const {
  const QModelIndex current = VehicleBox->currentIndex();
  return current.isValid() && VehicleBox->selectionModel()->isSelected(current) ? current.row()
                                                                                : -1;
}

// In single selection mode, making a row current also selects it, so SetListClick follows through
// the signal unless filling_ is on.
void TImportForm::SelectSet(int row) { SetList->setCurrentIndex(setRows_->index(row)); }

void TImportForm::SelectVehicle(int row) { VehicleBox->setCurrentIndex(vehicleRows_->index(row)); }

void TImportForm::ShowFileError(const QString &path) {
  context_.prompter.Message(
      PromptIcon::None, PromptButtons::Ok, QString::fromLatin1(ProgramTitle),
      FormatLangText(context_.Text(texts::message::FileError), QDir::toNativeSeparators(path)));
}

// A number from 0 up is added in five digits with leading zeros, so 42 reads " 00042"; a negative
// one leaves the text alone.
void TImportForm::ShowStatus(int text, int set) {
  QString line = context_.Text(text);
  if (set >= 0)
    line += QStringLiteral(" %1").arg(set, 5, 10, QChar(u'0'));
  Status->SetText(line);
}

void TImportForm::ClearStatus() { Status->SetText(QString()); }

// Folder browsing is offered when the registry yields nothing. If that is cancelled too, the box
// stays empty with index -1 and the categories stay disabled. setCurrentIndex does not emit
// activated, so InstallBoxChange does not run and the text table is read here.
void TImportForm::FindInstallations() {
  for (const ListedInstallation &installation : RegistryInstallations(RegistrySource()))
    SetInstallationItem(InstallBox->count(), installation);
  if (InstallBox->count() == 0)
    BrowseInstallation();
  CatBox->setEnabled(InstallBox->count() > 0);
  InstallBox->setCurrentIndex(InstallBox->count() > 0 ? 0 : -1);
  // The first installation's text table is the one its kolp.ini names, as
  // for every later choice, so that set names and information strings are
  // the game's own from the start.
  if (InstallBox->count() > 0 && ReadLanguageEntry())
    LoadGameTexts();
  initialized_ = true;
}

// Returns true once the chosen folder is the current item, false on Cancel or when the folder
// holds no installation; in those cases the list is unchanged.
bool TImportForm::BrowseInstallation() {
  const QString initial =
      browsedEntry_ ? InstallBox->itemData(InstallBox->count() - 1).toString() : QString();
  const std::optional<QString> chosen =
      context_.prompter.ChooseFolder(context_.Text(texts::import::FolderPrompt), initial);
  if (!chosen)
    return false;
  const QString folder = BrowsedInstallationFolder(*chosen, BrowsedFolderCase());
  if (!IsInstallationFolder(folder)) {
    context_.prompter.Error(
        context_.Text(texts::message::ErrorCaption),
        FormatLangText(context_.Text(texts::message::NotAnInstallation), folder));
    return false;
  }
  const ListedInstallation installation{folder, ShownInstallationFolder(folder)};
  // One browsed folder is kept, as the last item. Browsing again overwrites it instead of making
  // the list grow, and the dialog starts from the folder it held.
  if (browsedEntry_) {
    SetInstallationItem(InstallBox->count() - 1, installation);
    InstallBox->setCurrentIndex(InstallBox->count() - 1);
    return true;
  }
  // Listed already, also by another path to the same folder (under Wine the
  // registry's leads through the drive's link).
  for (int i = 0; i < InstallBox->count(); ++i)
    if (const QString listed = InstallBox->itemData(i).toString();
        listed.compare(folder, Qt::CaseInsensitive) == 0 || SameFile(listed, folder)) {
      // Selecting the listed item leaves browsedEntry_ off, so a later browse appends its folder
      // and does not overwrite an installation found in the registry.
      InstallBox->setCurrentIndex(i);
      return true;
    }
  browsedEntry_ = true;
  SetInstallationItem(InstallBox->count(), installation);
  InstallBox->setCurrentIndex(InstallBox->count() - 1);
  CatBox->setEnabled(true);
  return true;
}

void TImportForm::InstallBoxChange() {
  if (InstallBox->count() == 0 || !ReadLanguageEntry())
    return;
  CatBox->setCurrentIndex(0);
  if (isVisible())
    LoadGameTexts();
  LoadSets();
  UpdateVehicleInfo();
}

// Fails only when the ini file cannot be read. A missing language entry is a warning, and reading
// goes on with the text file ChooseGameTextFile gave. The name is cleared first, so after a
// failure no file of the previous installation remains set.
bool TImportForm::ReadLanguageEntry() {
  gameTextFile_.clear();
  const GameTextChoice choice = ChooseGameTextFile(InstallationFolder());
  if (choice.iniProblem != FileProblem::None) {
    ShowFileError(choice.iniPath);
    return false;
  }
  if (!choice.entryFound)
    context_.prompter.Message(PromptIcon::Warning, PromptButtons::Ok,
                              context_.Text(texts::message::ErrorCaption),
                              context_.Text(texts::message::NoLanguageEntry));
  gameTextFile_ = choice.textFile;
  return true;
}

// The old texts go first, so without an installation the table stays empty. After a failed load
// the user is told and whatever load.texts holds is taken. The kwy:: prefix is needed because this
// member hides the free function of the same name.
void TImportForm::LoadGameTexts() {
  gameTexts_.Clear();
  if (InstallBox->count() == 0)
    return;
  GameTextsLoad load = kwy::LoadGameTexts(InstallationFolder(), gameTextFile_);
  if (!load.ok)
    ShowFileError(load.path);
  gameTexts_ = std::move(load.texts);
}

void TImportForm::CatBoxChange() {
  // Matches no row and not the -1 of an empty selection either. With row 3 loaded in the old
  // category, row 3 of the new one would otherwise look loaded already and SetListClick would skip
  // it.
  loadedSet_ = -2;
  LoadSets();
  UpdateVehicleInfo();
}

// Rows go before the vectors, so no row is ever left pointing past the end of one. The signals are
// silenced meanwhile, and UpdateVehicleInfo then finds no selection, blanks the details and
// disables Insert.
void TImportForm::ClearSets() {
  filling_ = true;
  setRows_->SetRowCount(0);
  vehicleRows_->SetRowCount(0);
  filling_ = false;
  UpdateVehicleInfo();
  sets_.clear();
  setVehicles_.clear();
}

void TImportForm::LoadSets() {
  ClearSets();
  const int item = CatBox->currentIndex();
  if (CategoryBit(item) == 0)
    return;
  ShowStatus(texts::import::ReadingCatalogue);
  // Declared outside the block so that the result outlives the guard: the reading status is gone
  // before an error box opens.
  SetsLoad load;
  {
    // Also when memory runs out, which the application reports: the lists
    // stay empty and no reading is shown any more.
    const auto clearStatus = qScopeGuard([this] { ClearStatus(); });
    load = kwy::LoadSets(InstallationFolder(), gameTexts_, item,
                         [this](int set) { ShowStatus(texts::import::ReadingCatalogue, set); });
  }
  if (!load.ok) {
    ShowFileError(load.path);
    return;
  }
  sets_ = std::move(load.sets);
  // The rows appear only now that sets_ is filled, since the model and the painter look names up
  // by row at once.
  filling_ = true;
  setRows_->SetRowCount(int(sets_.size()));
  filling_ = false;
}

// Selecting the set already loaded does nothing, which spares reading its files again and keeps
// the vehicle selected.
void TImportForm::SetListClick() {
  const int selected = SelectedSet();
  if (selected < 0 || selected == loadedSet_)
    return;
  LoadSetVehicles();
  filling_ = true;
  vehicleRows_->SetRowCount(int(setVehicles_.size()));
  // The first vehicle is selected while the signals are silenced, so the details are worked out
  // once, at the end, and not also halfway through.
  if (!setVehicles_.empty())
    SelectVehicle(0);
  filling_ = false;
  // Noted after a failed load as well, so selecting the same row again does not repeat the error.
  loadedSet_ = selected;
  UpdateVehicleInfo();
}

void TImportForm::LoadSetVehicles() {
  filling_ = true;
  vehicleRows_->SetRowCount(0);
  filling_ = false;
  setVehicles_.clear();
  const int selected = SelectedSet();
  if (selected < 0 || selected >= int(sets_.size()))
    return;
  SetVehiclesLoad load =
      kwy::LoadSetVehicles(InstallationFolder(), gameTexts_, sets_[std::size_t(selected)].Number);
  if (!load.ok) {
    ShowFileError(load.path);
    return;
  }
  // The vehicles must be in place before the zoom layers are read, because LoadStandardZoom works
  // on setVehicles_ itself. A zoom archive that cannot be read is told to the user, and the
  // vehicles stay listed.
  setVehicles_ = std::move(load.set.vehicles);
  // Should memory run out while the zoom graphics are read or the layers
  // made, no vehicle of the set is offered half read; the application tells
  // that memory ran out.
  auto dropVehicles = qScopeGuard([this] { setVehicles_.clear(); });
  LoadStandardZoom(LayerZoom2);
  LoadStandardZoom(LayerZoom4);
  // The list paints every vehicle's thumbnail: their layers are made here,
  // not first in a paint.
  for (const auto &vehicle : setVehicles_)
    vehicle->MakeLayers();
  dropVehicles.dismiss();
}

// Hands the whole set to the reader of one zoom's archive, which works on the vehicles directly;
// what comes back here is whether it succeeded and the path to name if not. An empty set or no
// selected set means nothing to read.
void TImportForm::LoadStandardZoom(int layer) {
  const int selected = SelectedSet();
  if (setVehicles_.empty() || selected < 0 || selected >= int(sets_.size()))
    return;
  const std::uint16_t set = sets_[std::size_t(selected)].Number;
  ClearStatus();
  ShowStatus(texts::import::ReadingZoom);
  ZoomArchiveLoad load;
  {
    // The block ends before the error is told, so the status line is already clear when the
    // message opens, and it is cleared too if memory runs out.
    const auto clearStatus = qScopeGuard([this] { ClearStatus(); });
    load =
        kwy::LoadStandardZoom(InstallationFolder(), set, layer, setVehicles_, [this](int number) {
          ShowStatus(texts::import::ReadingZoom, number);
        });
  }
  if (!load.ok)
    ShowFileError(load.path);
}

// Lays out the two sources of one zoom. An alternative without a standard moves to the top and is
// checked. With both, it sits below and the check stays as it was. In the remaining cases the
// standard is checked, hidden or not, which unchecks the alternative so that InsertBtnClick does
// not ask for it.
void TImportForm::PlaceZoomChoice(QRadioButton *standard, QRadioButton *alternative,
                                  bool standardShown, bool alternativeShown) {
  standard->setVisible(standardShown);
  alternative->setVisible(alternativeShown);
  if (alternativeShown && !standardShown) {
    alternative->setChecked(true);
    alternative->move(alternative->x(), 0);
  } else if (alternativeShown) {
    alternative->move(alternative->x(), AlternativeTopWithStandard);
  } else {
    standard->setChecked(true);
  }
}

// Brings the details, zoom choices and Insert button in line with the two selections. It may be
// called at any time: when a row is missing or lies outside its vector, it blanks and hides
// everything and returns before touching a vehicle.
void TImportForm::UpdateVehicleInfo() {
  const int set = SelectedSet();
  const int row = SelectedVehicle();
  InsertBtn->setEnabled(row >= 0);
  if (set < 0 || set >= int(sets_.size()) || row < 0 || row >= int(setVehicles_.size())) {
    // The list type is spelled out because the pointers are of different classes and the compiler
    // could not deduce a common one.
    for (QLabel *label : std::initializer_list<QLabel *>{MotLabel, Info[0], Info[1], Info[2],
                                                         Info[3], Info[4], LabZ2, LabZ4})
      label->clear();
    for (QWidget *hidden : std::initializer_list<QWidget *>{ImageBD, ImageSD, rbStandard2, rbAlter2,
                                                            rbStandard4, rbAlter4})
      hidden->hide();
    return;
  }
  const TVehicle &v = *setVehicles_[std::size_t(row)];
  const std::uint16_t number = sets_[std::size_t(set)].Number;
  const std::uint32_t flags = v.Flags[LayerNormal];
  MotLabel->setText(context_.Text((flags & FlagMotorized) ? texts::import::Motorized
                                                          : texts::import::NotMotorized));
  ImageSD->show();
  // The right arrow shows for every vehicle and the left one joins it unless the vehicle is
  // single-ended, so both arrows mean it runs either way.
  ImageBD->setVisible(!(flags & FlagSingleEnded));
  for (int i = 0; i < InfoCount; ++i)
    Info[i]->setText(v.Info[std::size_t(i)]);
  const QString folder = InstallationFolder();
  const bool standard2 = v.ZoomPresent[LayerZoom2];
  const bool standard4 = v.ZoomPresent[LayerZoom4];
  // Alternative files are looked up by set and vehicle number each time a vehicle is shown, while
  // the standard graphics are known from the vehicle's own ZoomPresent.
  const bool alter2 = FindAlternativeZoomFile(folder, number, v.Number, LayerZoom2).has_value();
  const bool alter4 = FindAlternativeZoomFile(folder, number, v.Number, LayerZoom4).has_value();
  LabZ2->setText(
      context_.Text(standard2 || alter2 ? texts::import::Zoom2 : texts::import::NoZoom2));
  LabZ4->setText(
      context_.Text(standard4 || alter4 ? texts::import::Zoom4 : texts::import::NoZoom4));
  PlaceZoomChoice(rbStandard2, rbAlter2, standard2, alter2);
  PlaceZoomChoice(rbStandard4, rbAlter4, standard4, alter4);
}

// Inserts a copy, so the vehicle stays in the list and can be inserted again; ownership of the
// copy passes to the destination. The rows are checked against the vectors before they are used as
// indexes.
void TImportForm::InsertBtnClick() {
  const int set = SelectedSet();
  const int row = SelectedVehicle();
  if (set < 0 || set >= int(sets_.size()) || row < 0 || row >= int(setVehicles_.size()))
    return;
  std::unique_ptr<TVehicle> vehicle =
      ImportCopy(*setVehicles_[std::size_t(row)], InstallationFolder(),
                 sets_[std::size_t(set)].Number, {rbAlter2->isChecked(), rbAlter4->isChecked()});
  context_.imports.InsertImportedVehicle(std::move(vehicle));
}

void TImportForm::SetListDrawItem(QPainter &painter, int row, const QRect &rect,
                                  bool selected) const {
  if (row < 0 || row >= int(sets_.size()))
    return;
  const QPalette &palette = SetList->palette();
  // The delegate paints the whole row, so the ground is filled here as well, in the highlight
  // colour when selected.
  painter.fillRect(rect, selected ? palette.highlight() : palette.base());
  painter.setFont(SetList->font());
  painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, u' ' + sets_[std::size_t(row)].Name);
  // A selected row keeps the highlight's text colour, since dark blue may not stand out against
  // it.
  if (!selected)
    painter.setPen(DarkBlue);
  // Room for six digits holds a five-digit number and leaves one digit of margin at the right
  // edge. In the fixed-pitch font the numbers of all rows line up.
  const int left = rect.right() - QFontMetrics(SetList->font()).horizontalAdvance("123456");
  painter.drawText(QRect(left, rect.top(), rect.right() - left + 1, rect.height()),
                   Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("%1").arg(sets_[std::size_t(row)].Number, 5, 10, QChar(u'0')));
}

// Draws the thumbnail into a transparent image of the row's size, so the green ground shows
// wherever nothing is drawn. An empty rectangle is left out, as no image can be made of it.
void TImportForm::VehicleBoxDrawItem(QPainter &painter, int row, const QRect &rect, bool selected,
                                     bool focused) const {
  if (row < 0 || row >= int(setVehicles_.size()) || rect.isEmpty())
    return;
  QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  DrawVehicleThumbnail(image, *setVehicles_[std::size_t(row)]);
  painter.drawImage(rect.topLeft(), image);
  // White marks the selected row while the list has the focus and grey while it has not; other
  // rows get the ground colour over their edge.
  const QColor frame = !selected ? VehicleBox->palette().color(QPalette::Base)
                       : focused ? QColor(Qt::white)
                                 : UnfocusedFrame;
  painter.setPen(frame);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline extends one pixel beyond the rectangle's width and height. For a row of
  // 241 x 31, the 240 x 30 rectangle puts the right and bottom lines on the last pixels inside the
  // row.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace kwy
