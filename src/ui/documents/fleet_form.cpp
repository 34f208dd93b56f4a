#include "ui/documents/fleet_form.h"

#include "core/clipboard/clipboard_records.h"
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/lang/texts/fleet.h"
#include "core/lang/texts/menu.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/pictures.h"
#include "core/prompt/prompter.h"
#include "render/list_pictures.h"
#include "ui/common/clipboard_blocks.h"
#include "ui/common/document_shell.h"
#include "ui/common/menu_item.h"
#include "ui/documents/document_list_box.h"
#include "ui/documents/edit_menu.h"
#include "ui/documents/file_form.h"
#include "ui/documents/list_history_items.h"
#include "ui/editor/vehicle_form.h"

#include <QCloseEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace kwy {

namespace {
constexpr QSize DesignedSize(521, 401);
}

TFleetForm::TFleetForm(TFileForm &owner, TFleet &fleet)
    : TMdiChild(owner.Context(), FleetFormTag), owner_(owner), fleet_(fleet) {
  setObjectName("FleetForm");
  VehicleBox = new DocumentListBox(this);
  VehicleBox->setObjectName("VehicleBox");
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(VehicleBox);

  FleetPopupMenu = new QMenu(this);
  FleetPopupMenu->setObjectName("FleetPopupMenu");
  pEdit = AddMenuItem(FleetPopupMenu, "pEdit", this, &TFleetForm::VehicleBoxDblClick);
  MarkDefaultItem(pEdit);
  FleetPopupMenu->addSeparator();
  pNew = AddMenuItem(FleetPopupMenu, "pNew", this, &TFleetForm::pNewClick);
  FleetPopupMenu->addSeparator();
  pCut = AddMenuItem(FleetPopupMenu, "pCut", this, &TFleetForm::pCutClick);
  pCopy = AddMenuItem(FleetPopupMenu, "pCopy", this, &TFleetForm::pCopyClick);
  pPaste = AddMenuItem(FleetPopupMenu, "pPaste", this, &TFleetForm::pPasteClick);
  FleetPopupMenu->addSeparator();
  pDelete = AddMenuItem(FleetPopupMenu, "pDelete", this, &TFleetForm::pDeleteClick);
  FleetPopupMenu->addSeparator();
  pImport = AddMenuItem(FleetPopupMenu, "pImport", this, &TFleetForm::pImportClick);
  FleetPopupMenu->addSeparator();
  pMoveUp = AddMenuItem(FleetPopupMenu, "pMoveUp", this, &TFleetForm::pMoveUpClick);
  pMoveDown = AddMenuItem(FleetPopupMenu, "pMoveDown", this, &TFleetForm::pMoveDownClick);
  FleetPopupMenu->addSeparator();
  pTrain = AddMenuItem(FleetPopupMenu, "pTrain", this, &TFleetForm::pTrainClick);
  VehicleBox->SetPopupMenu(FleetPopupMenu);
  VehicleBox->AddKeyCommand(pEdit, {OpenLineKey}, [this] { VehicleBoxDblClick(); });
  VehicleBox->AddKeyCommand(pCut, {CutLineKey}, [this] { pCutClick(); });
  VehicleBox->AddKeyCommand(pCopy, {CopyLineKey}, [this] { pCopyClick(); });
  VehicleBox->AddKeyCommand(pPaste, {PasteLineKey}, [this] { pPasteClick(); });
  VehicleBox->AddKeyCommand(pDelete, {DeleteLineKey}, [this] { pDeleteClick(); });
  VehicleBox->AddKeyCommand(pTrain, {TrainPreviewKey}, [this] { pTrainClick(); });
  // Vehicles come by drag from the document's other fleet windows while
  // this fleet has room.
  VehicleBox->AcceptLinesFrom([this](const DocumentListBox &source) {
    return FleetFormOfList(&source) && fleet_.Vehicles.size() < std::size_t(MaxVehiclesPerFleet);
  });
  connect(VehicleBox, &DocumentListBox::LineDropped, this, &TFleetForm::VehicleBoxLineDropped);
  // A full fleet refuses a vehicle of its document with the word a refused
  // paste has.
  connect(VehicleBox, &DocumentListBox::LineRefused, this, [this](DocumentListBox *source) {
    if (FleetFormOfList(source))
      Shell().ShowStatusMessage(Text(texts::fleet::VehiclesFull));
  });

  mEdit = new QMenu(this);
  mEdit->setObjectName("mEdit");
  AddListHistoryItems(*this, *VehicleBox);

  connect(FleetPopupMenu, &QMenu::aboutToShow, this, &TFleetForm::FleetPopupMenuPopup);
  connect(mEdit, &QMenu::aboutToShow, this, &TFleetForm::FleetPopupMenuPopup);
  connect(VehicleBox, &QListWidget::itemDoubleClicked, this, &TFleetForm::VehicleBoxDblClick);

  ApplyLanguage(LanguageApply::Create);
  UpdateCaption();
  // Filling the list with its pictures.
  SetListPictures(owner_.ListPictureSize());
  resize(DesignedSize);
}

TFleetForm::~TFleetForm() = default;

QSize TFleetForm::sizeHint() const { return DesignedSize; }

void TFleetForm::ApplyLanguage(LanguageApply when) {
  mEdit->setTitle(Text(texts::menu::Edit));
  const std::pair<QAction *, int> items[] = {
      {pEdit, texts::fleet::Edit},         {pNew, texts::fleet::New},
      {pCut, texts::fleet::Cut},           {pCopy, texts::fleet::Copy},
      {pPaste, texts::fleet::Paste},       {pDelete, texts::fleet::Delete},
      {pImport, texts::fleet::Import},     {pMoveUp, texts::fleet::MoveUp},
      {pMoveDown, texts::fleet::MoveDown}, {pTrain, texts::pictures::TrainPreview},
      {iUndo, texts::fleet::Undo},         {iRedo, texts::fleet::Redo}};
  for (const auto &[action, number] : items)
    SetItemCaption(action, Text(number));
  BuildEditMenu(FleetPopupMenu, mEdit, when);
}

void TFleetForm::UpdateCaption() { setWindowTitle(owner_.FleetTitle(fleet_)); }

void TFleetForm::FillVehicleBox() {
  QList<DocumentListBox::Line> lines;
  for (const auto &vehicle : fleet_.Vehicles)
    lines.append({vehicle->Info[0], vehicle.get(), VehicleListPicture(*vehicle, pictures_)});
  VehicleBox->SetLines(lines);
}

void TFleetForm::SetListPictures(ListPictures size) {
  pictures_ = size;
  VehicleBox->ShowPictures(PicturePlace::BeforeText,
                           size == ListPictures::Off ? 0 : ListPictureHeight(size));
  FillVehicleBox();
}

void TFleetForm::UpdateVehiclePicture(const TVehicle &vehicle) {
  if (const int line = VehiclePosition(vehicle); line >= 0 && pictures_ != ListPictures::Off)
    VehicleBox->SetPicture(line, VehicleListPicture(vehicle, pictures_));
}

void TFleetForm::VehiclePictureChanged(const TVehicle &vehicle) {
  owner_.VehiclePictureChanged(vehicle);
}

void TFleetForm::FollowFleet() {
  UpdateCaption();
  FillVehicleBox();
  for (TVehicleForm *editor : QList<TVehicleForm *>(vehicleForms_)) {
    if (VehiclePosition(editor->Vehicle()) >= 0)
      continue;
    vehicleForms_.removeOne(editor);
    if (TFleetForm *form = owner_.FleetFormHolding(&editor->Vehicle()))
      form->AdoptEditor(*editor);
    else
      editor->CloseWindow();
  }
}

void TFleetForm::AdoptEditor(TVehicleForm &editor) {
  editor.SetHost(*this);
  vehicleForms_.append(&editor);
}

void TFleetForm::UpdateVehicleLine(const TVehicle &vehicle) {
  if (const int line = VehiclePosition(vehicle); line >= 0)
    VehicleBox->item(line)->setText(vehicle.Info[0]);
}

void TFleetForm::MarkModified() { owner_.SetModified(true); }

QString TFleetForm::DocumentPath() const { return owner_.FileName(); }

int TFleetForm::FleetPosition() const {
  const auto &fleets = owner_.Document().Fleets;
  for (std::size_t i = 0; i < fleets.size(); ++i)
    if (fleets[i].get() == &fleet_)
      return int(i);
  return -1;
}

int TFleetForm::VehiclePosition(const TVehicle &vehicle) const {
  for (std::size_t i = 0; i < fleet_.Vehicles.size(); ++i)
    if (fleet_.Vehicles[i].get() == &vehicle)
      return int(i);
  return -1;
}

void TFleetForm::RemoveVehicleForm(TVehicleForm *form) { vehicleForms_.removeOne(form); }

TVehicleForm *TFleetForm::VehicleFormOf(const TVehicle *vehicle) const {
  for (TVehicleForm *form : vehicleForms_)
    if (&form->Vehicle() == vehicle)
      return form;
  return nullptr;
}

void TFleetForm::closeEvent(QCloseEvent *event) {
  for (TVehicleForm *form : QList<TVehicleForm *>(vehicleForms_))
    form->CloseWindow();
  vehicleForms_.clear();
  owner_.RemoveFleetForm(this);
  event->accept();
}

int TFleetForm::SelectedVehicle() const { return VehicleBox->SelectedIndex(); }

int TFleetForm::NewVehicle(int index, const QString &name) {
  auto vehicle = std::make_unique<TVehicle>();
  vehicle->Info[0] = name.left(MaxInfoLength);
  return InsertVehicle(index, vehicle);
}

int TFleetForm::InsertVehicle(int index, std::unique_ptr<TVehicle> &vehicle) {
  ListEdit edit = kwy::InsertVehicle(owner_.Document(), {FleetPosition(), index}, vehicle);
  return owner_.Record(edit) ? edit.place.vehicle : -1;
}

void TFleetForm::DeleteVehicle(int index) {
  // The editor of the vehicle closes as the windows follow the lists.
  ListEdit edit = RemoveVehicle(owner_.Document(), {FleetPosition(), index});
  owner_.Record(edit);
}

void TFleetForm::FleetPopupMenuPopup() {
  const int index = SelectedVehicle();
  const bool selected = index >= 0;
  const bool room = fleet_.Vehicles.size() < std::size_t(MaxVehiclesPerFleet);
  pEdit->setEnabled(selected);
  pNew->setEnabled(room);
  pCut->setEnabled(selected);
  pCopy->setEnabled(selected);
  pPaste->setEnabled(room && ClipboardHolds(VehicleFormat));
  pDelete->setEnabled(selected);
  pImport->setEnabled(room);
  pMoveUp->setEnabled(index > 0);
  pMoveDown->setEnabled(selected && index + 1 < int(fleet_.Vehicles.size()));
  CopyEnabledStates(FleetPopupMenu, mEdit);
  iUndo->setEnabled(owner_.History().CanUndo());
  iRedo->setEnabled(owner_.History().CanRedo());
}

void TFleetForm::VehicleBoxDblClick() {
  const int index = SelectedVehicle();
  if (index < 0)
    return;
  TVehicle *vehicle = fleet_.Vehicles[std::size_t(index)].get();
  if (TVehicleForm *form = VehicleFormOf(vehicle)) {
    form->BringToFront();
    return;
  }
  auto *form = new TVehicleForm(Context(), *vehicle, *this);
  vehicleForms_.append(form);
  Shell().AddChild(form);
}

void TFleetForm::pNewClick() {
  InputTextRequest request;
  request.caption = Text(texts::message::NewVehicleCaption);
  request.prompt = Text(texts::message::VehicleNamePrompt);
  request.text = Text(texts::message::NewName);
  request.maxLength = MaxInfoLength;
  request.cancelCaption = Text(texts::message::InputCancel);
  const auto name = Prompts().InputText(request);
  if (!name)
    return;
  if (name->isEmpty()) {
    Prompts().Error(Text(texts::message::ErrorCaption), Text(texts::message::EmptyVehicleName));
    return;
  }
  const int index = NewVehicle(SelectedVehicle(), *name);
  if (index < 0)
    return;
  VehicleBox->SelectIndex(index);
}

void TFleetForm::pCopyClick() {
  const int index = SelectedVehicle();
  if (index < 0)
    return;
  const TVehicle &vehicle = *fleet_.Vehicles[std::size_t(index)];
  ByteWriter out;
  out.Reserve(VehicleRecordSize(vehicle));
  WriteVehicleRecord(out, vehicle);
  PutClipboardBlock(VehicleFormat, out.Take());
}

void TFleetForm::pCutClick() {
  const int index = SelectedVehicle();
  if (index < 0)
    return;
  pCopyClick();
  DeleteVehicle(index);
}

void TFleetForm::pPasteClick() {
  const auto block = TakeClipboardBlock(VehicleFormat);
  if (!block) {
    Shell().ShowStatusMessage(Text(texts::fleet::NoVehicleToPaste));
    return;
  }
  ByteReader in(*block);
  // A block that is short or does not hold together is refused whole.
  std::unique_ptr<TVehicle> vehicle = ReadVehicleRecord(in);
  if (!vehicle) {
    Shell().ShowStatusMessage(Text(texts::fleet::UnusableVehicle));
    return;
  }
  if (InsertVehicle(SelectedVehicle(), vehicle) < 0)
    Shell().ShowStatusMessage(Text(texts::fleet::VehiclesFull));
}

void TFleetForm::pDeleteClick() {
  const int index = SelectedVehicle();
  if (index < 0)
    return;
  if (Prompts().Message(PromptIcon::Warning, PromptButtons::YesNo,
                        Text(texts::message::DeleteCaption),
                        Text(texts::message::DeleteVehicle)) != PromptAnswer::Yes)
    return;
  DeleteVehicle(index);
}

void TFleetForm::pImportClick() { Shell().ShowImportDialog(); }

void TFleetForm::MoveSelectedVehicle(int lines) {
  const int index = SelectedVehicle();
  if (index < 0)
    return;
  const int fleet = FleetPosition();
  ListEdit edit = MoveVehicle(owner_.Document(), {fleet, index}, {fleet, index + lines});
  if (owner_.Record(edit))
    VehicleBox->SelectIndex(edit.place.vehicle);
}

void TFleetForm::pTrainClick() { owner_.ShowTrainPreview(fleet_); }
void TFleetForm::pMoveUpClick() { MoveSelectedVehicle(-1); }
void TFleetForm::pMoveDownClick() { MoveSelectedVehicle(1); }
void TFleetForm::iUndoClick() { owner_.iUndoClick(); }
void TFleetForm::iRedoClick() { owner_.iRedoClick(); }

TFleetForm *TFleetForm::FleetFormOfList(const DocumentListBox *box) const {
  for (TFleetForm *form : owner_.FleetForms())
    if (form->VehicleBox == box)
      return form;
  return nullptr;
}

void TFleetForm::VehicleBoxLineDropped(DocumentListBox *source, int line, int before) {
  if (const TFleetForm *from = FleetFormOfList(source))
    MoveVehicleHere(*from, line, before);
}

void TFleetForm::MoveVehicleHere(const TFleetForm &from, int line, int before) {
  const int fleet = FleetPosition();
  ListPlace to{fleet, before};
  // Within the fleet, before its own line or the next it stays where it is.
  if (&from == this && before > line)
    to.vehicle = before - 1;
  ListEdit edit = MoveVehicle(owner_.Document(), {from.FleetPosition(), line}, to);
  if (owner_.Record(edit))
    VehicleBox->SelectIndex(edit.place.vehicle);
}

} // namespace kwy
