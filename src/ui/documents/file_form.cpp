#include "ui/documents/file_form.h"

#include "core/clipboard/clipboard_records.h"
#include "core/files/document_file.h"
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/dialog.h"
#include "core/lang/texts/file.h"
#include "core/lang/texts/menu.h"
#include "core/lang/texts/message.h"
#include "core/model/program_info.h"
#include "core/prompt/prompter.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "ui/common/clipboard_blocks.h"
#include "ui/common/designed_fonts.h"
#include "ui/common/document_shell.h"
#include "ui/common/menu_item.h"
#include "ui/documents/document_list_box.h"
#include "ui/documents/edit_menu.h"
#include "ui/documents/fleet_form.h"
#include "ui/documents/list_history_items.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kwy {

namespace {

constexpr QSize DesignedSize(643, 426);
constexpr int BottomPanelHeight = 100;
constexpr int InfoMemoHeight = 78;
// The fleet names are drawn in a fixed-pitch bold font this many pixels high.
constexpr int FleetFontPixels = 13;

} // namespace

TFileForm::TFileForm(const WindowContext &context, int tag) : TMdiChild(context, tag) {
  setObjectName("FileForm");

  FleetBox = new DocumentListBox(this);
  FleetBox->setObjectName("FleetBox");
  FleetBox->setFont(FixedPitchFont(FleetFontPixels, QFont::Bold));
  auto *bottom = new QWidget(this);
  bottom->setObjectName("BottomPanel");
  bottom->setFixedHeight(BottomPanelHeight);
  Label1 = new QLabel(bottom);
  Label1->setObjectName("Label1");
  InfoMemo = new QPlainTextEdit(bottom);
  InfoMemo->setObjectName("InfoMemo");
  InfoMemo->setFixedHeight(InfoMemoHeight);
  auto *bottomLayout = new QVBoxLayout(bottom);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  bottomLayout->setSpacing(0);
  bottomLayout->addStretch(1);
  bottomLayout->addWidget(Label1);
  bottomLayout->addWidget(InfoMemo);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FleetBox, 1);
  layout->addWidget(bottom);

  FilePopupMenu = new QMenu(this);
  FilePopupMenu->setObjectName("FilePopupMenu");
  pEdit = AddMenuItem(FilePopupMenu, "pEdit", this, &TFileForm::FleetBoxDblClick);
  MarkDefaultItem(pEdit);
  FilePopupMenu->addSeparator();
  pNew = AddMenuItem(FilePopupMenu, "pNew", this, &TFileForm::pNewClick);
  pRename = AddMenuItem(FilePopupMenu, "pRename", this, &TFileForm::pRenameClick);
  FilePopupMenu->addSeparator();
  pCut = AddMenuItem(FilePopupMenu, "pCut", this, &TFileForm::pCutClick);
  pCopy = AddMenuItem(FilePopupMenu, "pCopy", this, &TFileForm::pCopyClick);
  pPaste = AddMenuItem(FilePopupMenu, "pPaste", this, &TFileForm::pPasteClick);
  FilePopupMenu->addSeparator();
  pDelete = AddMenuItem(FilePopupMenu, "pDelete", this, &TFileForm::pDeleteClick);
  FilePopupMenu->addSeparator();
  pMoveUp = AddMenuItem(FilePopupMenu, "pMoveUp", this, &TFileForm::pMoveUpClick);
  pMoveDown = AddMenuItem(FilePopupMenu, "pMoveDown", this, &TFileForm::pMoveDownClick);
  FleetBox->SetPopupMenu(FilePopupMenu);
  FleetBox->AddKeyCommand(pEdit, {OpenLineKey}, [this] { FleetBoxDblClick(); });
  FleetBox->AddKeyCommand(pRename, {RenameLineKey}, [this] { pRenameClick(); });
  FleetBox->AddKeyCommand(pCut, {CutLineKey}, [this] { pCutClick(); });
  FleetBox->AddKeyCommand(pCopy, {CopyLineKey}, [this] { pCopyClick(); });
  FleetBox->AddKeyCommand(pPaste, {PasteLineKey}, [this] { pPasteClick(); });
  FleetBox->AddKeyCommand(pDelete, {DeleteLineKey}, [this] { pDeleteClick(); });
  connect(FleetBox, &DocumentListBox::LineDropped, this, &TFileForm::FleetBoxLineDropped);

  mEdit = new QMenu(this);
  mEdit->setObjectName("mEdit");
  // The keys in the list: the information text keeps its own Undo.
  AddListHistoryItems(*this, *FleetBox);

  connect(FilePopupMenu, &QMenu::aboutToShow, this, &TFileForm::FilePopupMenuPopup);
  connect(mEdit, &QMenu::aboutToShow, this, &TFileForm::FilePopupMenuPopup);
  connect(FleetBox, &QListWidget::itemDoubleClicked, this, &TFileForm::FleetBoxDblClick);
  connect(InfoMemo, &QPlainTextEdit::textChanged, this, [this] { SetModified(true); });

  ApplyLanguage(LanguageApply::Create);
  resize(DesignedSize);
}

TFileForm::~TFileForm() = default;

QSize TFileForm::sizeHint() const { return DesignedSize; }

void TFileForm::ApplyLanguage(LanguageApply when) {
  mEdit->setTitle(Text(texts::menu::Edit));
  const std::pair<QAction *, int> items[] = {
      {pEdit, texts::file::Edit},         {pNew, texts::file::New},
      {pRename, texts::file::Rename},     {pCut, texts::file::Cut},
      {pCopy, texts::file::Copy},         {pPaste, texts::file::Paste},
      {pDelete, texts::file::Delete},     {pMoveUp, texts::file::MoveUp},
      {pMoveDown, texts::file::MoveDown}, {iUndo, texts::file::Undo},
      {iRedo, texts::file::Redo}};
  for (const auto &[action, number] : items)
    SetItemCaption(action, Text(number));
  Label1->setText(Text(texts::file::InfoLabel));
  BuildEditMenu(FilePopupMenu, mEdit, when);
}

QString TFileForm::FileNameOnly() const { return QFileInfo(doc_.FileName).fileName(); }

void TFileForm::SetFileName(const QString &path) {
  QString name = path;
  if (path.isEmpty()) {
    name = FormatLangText(Text(texts::message::UntitledStem) + "%02d.kwy",
                          Shell().NextUntitledNumber());
    // Filling in the text of a new document is an edit: it starts modified.
    SetInfoText(
        FormatLangText(Text(texts::message::NewDocumentInfo), QString::fromLatin1(ProgramTitle)));
  } else {
    doc_.Named = true;
  }
  if (name == doc_.FileName)
    return;
  doc_.FileName = name;
  UpdateCaption();
  for (TFleetForm *form : fleetForms_)
    form->UpdateCaption();
}

void TFileForm::UpdateCaption() { setWindowTitle(FileNameOnly() + (doc_.Modified ? " *" : "")); }

void TFileForm::SetModified(bool value) {
  if (value && !loading_)
    emit Changed();
  if (loading_ || doc_.Modified == value)
    return;
  doc_.Modified = value;
  UpdateCaption();
}

// The document keeps its information text with CR LF line ends, as it is
// stored; the edit box works with LF.
void TFileForm::SetInfoText(const QString &text) {
  InfoMemo->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QString TFileForm::InfoText() const {
  return InfoMemo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void TFileForm::TakeRecovered(TDocument &source) {
  loading_ = true;
  SetInfoText(source.InfoText);
  loading_ = false;
  doc_.InfoText = source.InfoText;
  doc_.Fleets = std::move(source.Fleets);
  doc_.ZoomFileLists = std::move(source.ZoomFileLists);
  doc_.Named = source.Named;
  doc_.Modified = true;
  FillFleetBox();
  UpdateCaption();
}

void TFileForm::TakeContents(TDocument &source) {
  SetInfoText(source.InfoText);
  // A converted file may hold more than the editing limits allow.
  ListEdit edit = InsertFleets(doc_, -1, source.Fleets, ListLimits::None);
  Record(edit);
  SetModified(true);
}

bool TFileForm::Load() {
  loading_ = true;
  const FileOutcome outcome = LoadDocument(doc_);
  SetInfoText(doc_.InfoText);
  loading_ = false;
  FillFleetBox();
  Shell().ReportFileErrors(outcome.failedPaths, outcome.status);
  // A document that loaded names each zoom file whose layer it left out.
  Shell().ReportFileErrors(outcome.unreadableZoomFiles);
  if (!outcome.ok) {
    CloseWindow();
    return false;
  }
  emit Stored();
  return true;
}

bool TFileForm::Save() {
  doc_.InfoText = InfoText();
  return ShowSaveOutcome(SaveAskingAboutReadOnly(
      [&](ReadOnlyFiles readOnly) { return SaveDocument(doc_, readOnly); }));
}

bool TFileForm::SaveAs() {
  FileDialogRequest request = Shell().DocumentFileDialog(texts::dialog::SaveTitle);
  request.fileName = FileNameOnly();
  request.defaultExtension = QStringLiteral("kwy");
  request.confirmOverwrite = true;
  const auto chosen = Prompts().SaveFile(request);
  if (!chosen)
    return false;
  const QString path = QDir::toNativeSeparators(*chosen);
  Shell().RememberDocumentFolder(path);

  doc_.InfoText = InfoText();
  const FileOutcome outcome = SaveAskingAboutReadOnly(
      [&](ReadOnlyFiles readOnly) { return SaveDocumentAs(doc_, path, readOnly); });
  for (TFleetForm *form : fleetForms_)
    form->UpdateCaption();
  const bool saved = ShowSaveOutcome(outcome);
  // A document that could not be written under the new name keeps its old
  // one, and the history does not learn the new.
  if (doc_.FileName == path)
    Shell().AddToHistory(path);
  return saved;
}

FileOutcome
TFileForm::SaveAskingAboutReadOnly(const std::function<FileOutcome(ReadOnlyFiles)> &save) {
  const FileOutcome outcome = save(ReadOnlyFiles::Refuse);
  if (outcome.status.problem != FileProblem::ReadOnly)
    return outcome;
  const PromptAnswer answer = Prompts().Message(
      PromptIcon::Warning, PromptButtons::YesNo, Text(texts::message::QuestionCaption),
      FormatLangText(Text(texts::message::ReplaceReadOnly), outcome.failedPaths.first()));
  if (answer == PromptAnswer::Yes)
    return save(ReadOnlyFiles::Replace);
  // Declined: nothing was written and the user knows why, so no error box
  // follows the answer; the document stays modified.
  return FileOutcome{false, {}, {}, {}};
}

bool TFileForm::ShowSaveOutcome(const FileOutcome &outcome) {
  Shell().ReportFileErrors(outcome.failedPaths, outcome.status);
  // A successful save has cleared the modified state.
  UpdateCaption();
  if (outcome.ok)
    emit Stored();
  return outcome.ok;
}

bool TFileForm::QuerySave() {
  if (!doc_.Modified)
    return true;
  const PromptAnswer answer = Prompts().Message(
      PromptIcon::Warning, PromptButtons::YesNoCancel, Text(texts::message::QuestionCaption),
      FormatLangText(Text(texts::message::SaveModified), FileNameOnly()));
  switch (answer) {
  case PromptAnswer::No: return true;
  case PromptAnswer::Yes:
    // An untitled document goes through Save As; a save that fails or is
    // cancelled keeps the window, so that no edit is lost.
    return Shell().SaveFileForm(*this);
  default: return false;
  }
}

void TFileForm::CloseWithoutQuestion() {
  questionAsked_ = true;
  CloseWindow();
  questionAsked_ = false;
}

void TFileForm::closeEvent(QCloseEvent *event) {
  if (!questionAsked_ && !QuerySave()) {
    event->ignore();
    return;
  }
  for (TFleetForm *form : QList<TFleetForm *>(fleetForms_))
    form->CloseWindow();
  fleetForms_.clear();
  Shell().RemoveFileForm(this);
  event->accept();
  emit Closed();
}

void TFileForm::RemoveFleetForm(TFleetForm *form) { fleetForms_.removeOne(form); }

TFleetForm *TFileForm::FleetFormOf(const TFleet *fleet) const {
  for (TFleetForm *form : fleetForms_)
    if (&form->Fleet() == fleet)
      return form;
  return nullptr;
}

TFleetForm *TFileForm::FleetFormHolding(const TVehicle *vehicle) const {
  for (const auto &fleet : doc_.Fleets)
    for (const auto &held : fleet->Vehicles)
      if (held.get() == vehicle)
        return FleetFormOf(fleet.get());
  return nullptr;
}

int TFileForm::SelectedFleet() const { return FleetBox->SelectedIndex(); }

void TFileForm::FillFleetBox() {
  QList<DocumentListBox::Line> lines;
  for (const auto &fleet : doc_.Fleets)
    lines.append({fleet->Name, fleet.get()});
  FleetBox->SetLines(lines);
}

bool TFileForm::Record(ListEdit &edit) {
  if (!edit.Done())
    return false;
  history_.Add(std::move(edit.step));
  FollowLists();
  SetModified(true);
  return true;
}

void TFileForm::FollowLists() {
  FillFleetBox();
  for (TFleetForm *form : QList<TFleetForm *>(fleetForms_)) {
    const auto &fleets = doc_.Fleets;
    const bool held = std::any_of(fleets.begin(), fleets.end(), [form](const auto &fleet) {
      return fleet.get() == &form->Fleet();
    });
    // Closing it closes its editors, whose vehicles left with the fleet.
    if (!held)
      form->CloseWindow();
  }
  for (TFleetForm *form : fleetForms_)
    form->FollowFleet();
}

int TFileForm::InsertFleet(int index, const QString &name) {
  auto fleet = std::make_unique<TFleet>();
  fleet->Name = name.left(MaxFleetNameLength);
  return InsertFleet(index, fleet);
}

int TFileForm::InsertFleet(int index, std::unique_ptr<TFleet> &fleet) {
  ListEdit edit = kwy::InsertFleet(doc_, index, fleet);
  return Record(edit) ? edit.place.fleet : -1;
}

void TFileForm::DeleteFleet(int index) {
  ListEdit edit = RemoveFleet(doc_, index);
  Record(edit);
}

void TFileForm::FilePopupMenuPopup() {
  const int index = SelectedFleet();
  const bool selected = index >= 0;
  const bool room = doc_.Fleets.size() < std::size_t(MaxFleets);
  pEdit->setEnabled(selected);
  pNew->setEnabled(room);
  pRename->setEnabled(selected);
  pCut->setEnabled(selected);
  pCopy->setEnabled(selected);
  pPaste->setEnabled(room && ClipboardHolds(FleetFormat));
  pDelete->setEnabled(selected);
  pMoveUp->setEnabled(index > 0);
  pMoveDown->setEnabled(selected && index + 1 < int(doc_.Fleets.size()));
  CopyEnabledStates(FilePopupMenu, mEdit);
  iUndo->setEnabled(history_.CanUndo());
  iRedo->setEnabled(history_.CanRedo());
}

void TFileForm::FleetBoxDblClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  TFleet *fleet = doc_.Fleets[std::size_t(index)].get();
  if (TFleetForm *form = FleetFormOf(fleet)) {
    form->BringToFront();
    return;
  }
  auto *form = new TFleetForm(*this, *fleet);
  fleetForms_.append(form);
  Shell().AddChild(form);
}

std::optional<QString> TFileForm::AskFleetName(int caption, const QString &name) {
  InputTextRequest request;
  request.caption = Text(caption);
  request.prompt = Text(texts::message::FleetNamePrompt);
  request.text = name;
  request.maxLength = MaxFleetNameLength;
  request.cancelCaption = Text(texts::message::InputCancel);
  return Prompts().InputText(request);
}

void TFileForm::pNewClick() {
  const auto name = AskFleetName(texts::message::NewFleetCaption, Text(texts::message::NewName));
  if (!name)
    return;
  if (name->isEmpty()) {
    Prompts().Error(Text(texts::message::ErrorCaption), Text(texts::message::EmptyFleetName));
    return;
  }
  const int index = InsertFleet(SelectedFleet(), *name);
  if (index < 0)
    return;
  FleetBox->SelectIndex(index);
  SetModified(true);
}

void TFileForm::pRenameClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  TFleet &fleet = *doc_.Fleets[std::size_t(index)];
  const auto name = AskFleetName(texts::message::RenameFleetCaption, fleet.Name);
  if (!name)
    return;
  // An empty or unchanged name is refused without a word.
  ListEdit edit = RenameFleet(doc_, index, *name);
  if (Record(edit))
    FleetBox->SelectIndex(index);
}

void TFileForm::pCopyClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  const TFleet &fleet = *doc_.Fleets[std::size_t(index)];
  ByteWriter out;
  out.Reserve(FleetRecordSize(fleet));
  WriteFleetRecord(out, fleet);
  PutClipboardBlock(FleetFormat, out.Take());
}

void TFileForm::pCutClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  pCopyClick();
  DeleteFleet(index);
}

void TFileForm::pPasteClick() {
  const auto block = TakeClipboardBlock(FleetFormat);
  if (!block) {
    Shell().ShowStatusMessage(Text(texts::file::NoFleetToPaste));
    return;
  }
  ByteReader in(*block);
  // A block that is short or does not hold together is refused whole.
  std::unique_ptr<TFleet> fleet = ReadFleetRecord(in);
  if (!fleet || fleet->Vehicles.size() > std::size_t(MaxVehiclesPerFleet)) {
    Shell().ShowStatusMessage(Text(texts::file::UnusableFleet));
    return;
  }
  const int index = InsertFleet(SelectedFleet(), fleet);
  if (index < 0) {
    Shell().ShowStatusMessage(Text(texts::file::FleetsFull));
    return;
  }
  FleetBox->SelectIndex(index);
}

void TFileForm::pDeleteClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  if (Prompts().Message(PromptIcon::Warning, PromptButtons::YesNo,
                        Text(texts::message::DeleteCaption),
                        Text(texts::message::DeleteFleet)) != PromptAnswer::Yes)
    return;
  DeleteFleet(index);
}

void TFileForm::MoveSelectedFleet(int lines) {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  ListEdit edit = MoveFleet(doc_, index, index + lines);
  if (Record(edit))
    FleetBox->SelectIndex(edit.place.fleet);
}

void TFileForm::pMoveUpClick() { MoveSelectedFleet(-1); }
void TFileForm::pMoveDownClick() { MoveSelectedFleet(1); }

void TFileForm::FleetBoxLineDropped(DocumentListBox *source, int line, int before) {
  if (source != FleetBox)
    return;
  // Before its own line or the next, a fleet stays where it is.
  ListEdit edit = MoveFleet(doc_, line, before > line ? before - 1 : before);
  if (Record(edit))
    FleetBox->SelectIndex(edit.place.fleet);
}

void TFileForm::iUndoClick() { FollowStep(history_.Undo(doc_)); }
void TFileForm::iRedoClick() { FollowStep(history_.Redo(doc_)); }

void TFileForm::FollowStep(const ListStep *step) {
  if (!step)
    return;
  FollowLists();
  SetModified(true);
  const ListPlace place = step->Place();
  const int line = step->LeftDocument() ? -1 : place.IsFleet() ? place.fleet : place.vehicle;
  if (place.IsFleet())
    FleetBox->SelectIndex(line);
  else if (TFleetForm *form = FleetFormOf(doc_.Fleets[std::size_t(place.fleet)].get()))
    form->VehicleBox->SelectIndex(line);
}

} // namespace kwy
