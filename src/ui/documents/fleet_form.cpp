/*
 * Shows the vehicles of one fleet as a list and carries out the commands on them, from the popup
 * menu, the Edit menu, the keys and drag and drop. The fleet and the document belong to the file
 * window: a change to the list is prepared as a ListEdit and handed to the owner's Record, which
 * makes it a history step and has the windows follow. FollowFleet then refills the list and sorts
 * out the open editors, so the commands themselves touch neither. Vehicles and fleets are found by
 * address, since their line numbers change with each move, undo or redo.
 */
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
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>

namespace kwy {

namespace {
// Used twice: the window opens at this size and sizeHint reports it.
constexpr QSize DesignedSize(521, 401);
}

// The order matters towards the end: ApplyLanguage sets captions on the menu items and so needs
// them created, and the list is filled last, by SetListPictures. Both references are kept for the
// life of the window, so the owner and the fleet must outlive it.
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
  // The keys call the same handlers as the menu items. Import and the two moves get no key here.
  VehicleBox->AddKeyCommand(pEdit, {OpenLineKey}, [this] { VehicleBoxDblClick(); });
  VehicleBox->AddKeyCommand(pNew, {NewLineKey}, [this] { pNewClick(); });
  VehicleBox->AddKeyCommand(pCut, {CutLineKey}, [this] { pCutClick(); });
  VehicleBox->AddKeyCommand(pCopy, {CopyLineKey}, [this] { pCopyClick(); });
  VehicleBox->AddKeyCommand(pPaste, {PasteLineKey}, [this] { pPasteClick(); });
  VehicleBox->AddKeyCommand(pDelete, {DeleteLineKey}, [this] { pDeleteClick(); });
  VehicleBox->AddKeyCommand(pTrain, {TrainPreviewKey}, [this] { pTrainClick(); });
  // Vehicles come by drag from the document's other fleet windows, moved,
  // and from the fleet windows of other documents, copied, while this fleet
  // has room.
  VehicleBox->AcceptLinesFrom([this](const DocumentListBox &source) {
    // A list that is not the vehicle list of a fleet window gives null and is refused, as is
    // anything while the fleet is full. The same owner means the same document, which makes the
    // drop a move; another owner makes it a copy.
    const TFleetForm *from = VehicleListWindow(&source);
    if (!from || fleet_.Vehicles.size() >= std::size_t(MaxVehiclesPerFleet))
      return Qt::IgnoreAction;
    return &from->FileForm() == &owner_ ? Qt::MoveAction : Qt::CopyAction;
  });
  connect(VehicleBox, &DocumentListBox::LineDropped, this, &TFleetForm::VehicleBoxLineDropped);
  // A full fleet refuses a vehicle with the word a refused paste has.
  connect(VehicleBox, &DocumentListBox::LineRefused, this, [this](DocumentListBox *source) {
    // The message speaks of a full fleet, so it is shown only when the refused line was a vehicle;
    // other lines are refused without a word.
    if (VehicleListWindow(source))
      Shell().ShowStatusMessage(Text(texts::fleet::VehiclesFull));
  });

  mEdit = new QMenu(this);
  mEdit->setObjectName("mEdit");
  AddListHistoryItems(*this, *VehicleBox);

  connect(FleetPopupMenu, &QMenu::aboutToShow, this, &TFleetForm::FleetPopupMenuPopup);
  // Either menu may be opened first, so both refresh the item states through the same handler.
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
  // Runs after the loop, so that the Edit menu is built from popup items that already have their
  // captions in the current language.
  BuildEditMenu(FleetPopupMenu, mEdit, when);
}

// Only the file name without its folder is shown: a fleet "Freight" in "/trains/north.kwy" gives
// "[north.kwy] - Freight".
void TFleetForm::UpdateCaption() {
  setWindowTitle(Caption(QFileInfo(owner_.FileName()).fileName()));
}

QString TFleetForm::Caption(const QString &name) const { return "[" + name + "] - " + fleet_.Name; }

// Replaces all lines from the fleet. Info[0] is the vehicle's name, as NewVehicle sets it, and
// line i of the list stands for Vehicles[i], on which the handlers rely when they use the selected
// line as an index.
void TFleetForm::FillVehicleBox() {
  QList<DocumentListBox::Line> lines;
  for (const auto &vehicle : fleet_.Vehicles)
    lines.append({vehicle->Info[0], vehicle.get(), VehicleListPicture(*vehicle, pictures_)});
  VehicleBox->SetLines(lines);
}

// The size is stored first because FillVehicleBox reads it to draw the pictures. Off is passed on
// as height 0.
void TFleetForm::SetListPictures(ListPictures size) {
  pictures_ = size;
  VehicleBox->ShowPictures(PicturePlace::BeforeText,
                           size == ListPictures::Off ? 0 : ListPictureHeight(size));
  FillVehicleBox();
}

// A vehicle of another fleet has position -1 here and changes nothing.
void TFleetForm::UpdateVehiclePicture(const TVehicle &vehicle) {
  if (const int line = VehiclePosition(vehicle); line >= 0 && pictures_ != ListPictures::Off)
    VehicleBox->SetPicture(line, VehicleListPicture(vehicle, pictures_));
}

// Goes up to the file window instead of updating this list directly, because the fleet list and
// the train previews show the vehicle too.
void TFleetForm::VehiclePictureChanged(const TVehicle &vehicle) {
  owner_.VehiclePictureChanged(vehicle);
}

// Runs over a copy of the editor list, since editors are taken out of it on the way. An editor
// leaves this window's list before it is handed on or closed, so it is never listed in two fleet
// windows. A vehicle moved to a fleet without an open window has no host for its editor, which
// therefore closes.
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

// Once the host is changed, the editor reports its changes and its closing to this window, which
// must therefore list it.
void TFleetForm::AdoptEditor(TVehicleForm &editor) {
  editor.SetHost(*this);
  vehicleForms_.append(&editor);
}

// Changes the text of one line in place, without refilling the list.
void TFleetForm::UpdateVehicleLine(const TVehicle &vehicle) {
  if (const int line = VehiclePosition(vehicle); line >= 0)
    VehicleBox->item(line)->setText(vehicle.Info[0]);
}

void TFleetForm::MarkModified() { owner_.SetModified(true); }

// Pixel changes can be undone in the editor, so the state is worked out anew instead of being set:
// undoing back to the saved pixels can leave the document unmodified.
void TFleetForm::EditorPixelsChanged() { owner_.UpdateModified(); }

// The editor's pixel history ends with it. Changes that are not in the saved state can no longer
// be taken back, so they mark the document as modified for good; otherwise a later UpdateModified,
// which looks at open editors, would miss them.
void TFleetForm::EditorClosed(TVehicleForm &editor) {
  RemoveVehicleForm(&editor);
  if (!editor.History().AtSavedState())
    owner_.SetModified(true);
}

QString TFleetForm::DocumentPath() const { return owner_.FileName(); }

// Searched for on each call, because moving fleets or undoing a step changes the line. The result
// is -1 once the fleet has left the document.
int TFleetForm::FleetPosition() const {
  const auto &fleets = owner_.Document().Fleets;
  for (std::size_t i = 0; i < fleets.size(); ++i)
    if (fleets[i].get() == &fleet_)
      return int(i);
  return -1;
}

// Compares addresses only, so two vehicles with equal contents are still told apart, and the
// vehicle passed in is not read.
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

// The editors work on vehicles through this window as host, so they close first. The loop needs a
// copy because EditorClosed removes an editor from the list. No question is asked here: saving is
// the file window's matter.
void TFleetForm::closeEvent(QCloseEvent *event) {
  for (TVehicleForm *form : QList<TVehicleForm *>(vehicleForms_))
    form->CloseWindow();
  vehicleForms_.clear();
  owner_.RemoveFleetForm(this);
  event->accept();
}

int TFleetForm::SelectedVehicle() const { return VehicleBox->SelectedIndex(); }

// A name longer than MaxInfoLength is cut, whatever the caller passes.
int TFleetForm::NewVehicle(int index, const QString &name) {
  auto vehicle = std::make_unique<TVehicle>();
  vehicle->Info[0] = name.left(MaxInfoLength);
  return InsertVehicle(index, vehicle, ListCommand::NewVehicle);
}

// The kwy:: is needed: without it the name would find this method and not the list command. The
// result is the line the vehicle got, or -1 when the edit was not done, as with a full fleet.
int TFleetForm::InsertVehicle(int index, std::unique_ptr<TVehicle> &vehicle, ListCommand command) {
  ListEdit edit = kwy::InsertVehicle(owner_.Document(), {FleetPosition(), index}, vehicle);
  return owner_.Record(edit, command) ? edit.place.vehicle : -1;
}

void TFleetForm::DeleteVehicle(int index, ListCommand command) {
  // The editor of the vehicle closes as the windows follow the lists.
  ListEdit edit = RemoveVehicle(owner_.Document(), {FleetPosition(), index});
  owner_.Record(edit, command);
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
  // Must follow the lines above, as it carries their states over to the Edit menu.
  CopyEnabledStates(FleetPopupMenu, mEdit);
  NameHistoryItems(owner_.History(), {iUndo, texts::fleet::Undo, texts::fleet::UndoStep},
                   {iRedo, texts::fleet::Redo, texts::fleet::RedoStep}, Context().text);
}

// A vehicle has at most one editor from this window: an open one comes to the front, because two
// would edit the same pixels with separate histories.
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
  // No value means the dialog was cancelled, which ends quietly; an empty name was confirmed and
  // gets an error.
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

// The copy comes first, while the vehicle is still in the fleet. Unlike Delete, Cut asks no
// question, and its history step has its own name.
void TFleetForm::pCutClick() {
  const int index = SelectedVehicle();
  if (index < 0)
    return;
  pCopyClick();
  DeleteVehicle(index, ListCommand::CutVehicle);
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
  // On refusal the vehicle read from the clipboard is dropped when the method returns; the
  // clipboard is not changed.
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
  if (owner_.Record(edit, lines < 0 ? ListCommand::MoveUp : ListCommand::MoveDown))
    VehicleBox->SelectIndex(edit.place.vehicle);
}

void TFleetForm::pTrainClick() { owner_.ShowTrainPreview(fleet_); }
void TFleetForm::pMoveUpClick() { MoveSelectedVehicle(-1); }
void TFleetForm::pMoveDownClick() { MoveSelectedVehicle(1); }
// The history is the document's, so Undo here may take back a step made in another fleet or in the
// fleet list.
void TFleetForm::iUndoClick() { owner_.iUndoClick(); }
void TFleetForm::iRedoClick() { owner_.iRedoClick(); }

// Searches this document's fleet windows only; null tells the drop handler that the list belongs
// elsewhere.
TFleetForm *TFleetForm::FleetFormOfList(const DocumentListBox *box) const {
  for (TFleetForm *form : owner_.FleetForms())
    if (form->VehicleBox == box)
      return form;
  return nullptr;
}

// Finds the window through the list's parent, in whatever document it is. The second test makes
// sure that the box is that window's vehicle list and not some other child. A null box gives null.
TFleetForm *TFleetForm::VehicleListWindow(const DocumentListBox *box) {
  auto *form = box ? qobject_cast<TFleetForm *>(box->parentWidget()) : nullptr;
  return form && form->VehicleBox == box ? form : nullptr;
}

// The document's own windows must be tried first: VehicleListWindow finds them too, and a move
// would become a copy.
void TFleetForm::VehicleBoxLineDropped(DocumentListBox *source, int line, int before) {
  if (const TFleetForm *from = FleetFormOfList(source))
    MoveVehicleHere(*from, line, before);
  else if (const TFleetForm *other = VehicleListWindow(source))
    CopyVehicleHere(*other, line, before);
}

// The source document stays as it is, and the clipboard itself is not used. The line is checked
// against the source fleet before it serves as an index.
void TFleetForm::CopyVehicleHere(const TFleetForm &from, int line, int before) {
  const auto &vehicles = from.Fleet().Vehicles;
  if (line < 0 || std::size_t(line) >= vehicles.size())
    return;
  // The copy is made as Copy and Paste make it: through the vehicle's
  // clipboard record, its zoom layers with it.
  ByteWriter out;
  WriteVehicleRecord(out, *vehicles[std::size_t(line)]);
  const QByteArray record = out.Take();
  ByteReader in(record);
  std::unique_ptr<TVehicle> vehicle = ReadVehicleRecord(in);
  if (!vehicle)
    return;
  const int index = InsertVehicle(before, vehicle, ListCommand::DropVehicle);
  if (index >= 0)
    VehicleBox->SelectIndex(index);
}

void TFleetForm::MoveVehicleHere(const TFleetForm &from, int line, int before) {
  const int fleet = FleetPosition();
  ListPlace to{fleet, before};
  // Within the fleet, before its own line or the next it stays where it is.
  if (&from == this && before > line)
    to.vehicle = before - 1;
  ListEdit edit = MoveVehicle(owner_.Document(), {from.FleetPosition(), line}, to);
  if (owner_.Record(edit, ListCommand::MoveVehicle))
    VehicleBox->SelectIndex(edit.place.vehicle);
}

} // namespace kwy
