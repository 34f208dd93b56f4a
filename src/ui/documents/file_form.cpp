#include "ui/documents/file_form.h"

#include "core/formats/clipboard_records.h"
#include "core/formats/document_file.h"
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/file.h"
#include "core/lang/texts/menu.h"
#include "core/lang/texts/message.h"
#include "core/model/program_info.h"
#include "core/prompt/prompter.h"
#include "ui/common/clipboard_blocks.h"
#include "ui/common/designed_fonts.h"
#include "ui/common/document_shell.h"
#include "ui/common/menu_item.h"
#include "ui/documents/document_list_box.h"
#include "ui/documents/edit_menu.h"
#include "ui/documents/fleet_form.h"
#include "ui/documents/list_keys.h"

#include <QCloseEvent>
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
  FleetBox->SetPopupMenu(FilePopupMenu);
  FleetBox->AddKeyCommand(pEdit, {OpenLineKey}, [this] { FleetBoxDblClick(); });
  FleetBox->AddKeyCommand(pRename, {RenameLineKey}, [this] { pRenameClick(); });
  FleetBox->AddKeyCommand(pCut, {CutLineKey}, [this] { pCutClick(); });
  FleetBox->AddKeyCommand(pCopy, {CopyLineKey}, [this] { pCopyClick(); });
  FleetBox->AddKeyCommand(pPaste, {PasteLineKey}, [this] { pPasteClick(); });
  FleetBox->AddKeyCommand(pDelete, {DeleteLineKey}, [this] { pDeleteClick(); });

  mEdit = new QMenu(this);
  mEdit->setObjectName("mEdit");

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
      {pEdit, texts::file::Edit},    {pNew, texts::file::New},   {pRename, texts::file::Rename},
      {pCut, texts::file::Cut},      {pCopy, texts::file::Copy}, {pPaste, texts::file::Paste},
      {pDelete, texts::file::Delete}};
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

void TFileForm::TakeContents(TDocument &source) {
  SetInfoText(source.InfoText);
  doc_.Fleets = std::move(source.Fleets);
  SetModified(true);
  FillFleetBox();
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
  return true;
}

bool TFileForm::Save() {
  doc_.InfoText = InfoText();
  return ShowSaveOutcome(SaveAskingAboutReadOnly(
      [&](ReadOnlyFiles readOnly) { return SaveDocument(doc_, readOnly); }));
}

bool TFileForm::SaveAs(const QString &path) {
  doc_.InfoText = InfoText();
  const FileOutcome outcome = SaveAskingAboutReadOnly(
      [&](ReadOnlyFiles readOnly) { return SaveDocumentAs(doc_, path, readOnly); });
  // The document has its new name once its file was written.
  for (TFleetForm *form : fleetForms_)
    form->UpdateCaption();
  return ShowSaveOutcome(outcome);
}

FileOutcome
TFileForm::SaveAskingAboutReadOnly(const std::function<FileOutcome(ReadOnlyFiles)> &save) {
  const FileOutcome outcome = save(ReadOnlyFiles::Refuse);
  if (outcome.status.problem != FileProblem::ReadOnly)
    return outcome;
  const PromptAnswer answer = Prompts().message(
      PromptIcon::Warning, PromptButtons::YesNo, Text(texts::message::QuestionCaption),
      FormatLangText(Text(texts::message::ReplaceReadOnly), outcome.failedPaths.first()));
  // Declined, the save fails as it did, with the file's error box.
  return answer == PromptAnswer::Yes ? save(ReadOnlyFiles::Replace) : outcome;
}

bool TFileForm::ShowSaveOutcome(const FileOutcome &outcome) {
  Shell().ReportFileErrors(outcome.failedPaths, outcome.status);
  // A successful save has cleared the modified state.
  UpdateCaption();
  return outcome.ok;
}

bool TFileForm::QuerySave() {
  if (!doc_.Modified)
    return true;
  const PromptAnswer answer = Prompts().message(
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
}

void TFileForm::RemoveFleetForm(TFleetForm *form) { fleetForms_.removeOne(form); }

TFleetForm *TFileForm::FleetFormOf(const TFleet *fleet) const {
  for (TFleetForm *form : fleetForms_)
    if (&form->Fleet() == fleet)
      return form;
  return nullptr;
}

int TFileForm::SelectedFleet() const { return FleetBox->SelectedIndex(); }

void TFileForm::FillFleetBox() {
  FleetBox->clear();
  for (const auto &fleet : doc_.Fleets)
    FleetBox->addItem(fleet->Name);
}

int TFileForm::InsertFleet(int index, const QString &name) {
  auto fleet = std::make_unique<TFleet>();
  fleet->Name = name.left(MaxFleetNameLength);
  return InsertFleet(index, fleet);
}

int TFileForm::InsertFleet(int index, std::unique_ptr<TFleet> &fleet) {
  const int count = int(doc_.Fleets.size());
  if (count >= MaxFleets)
    return -1;
  if (index < 0 || index > count)
    index = count;
  FleetBox->insertItem(index, fleet->Name);
  doc_.Fleets.insert(doc_.Fleets.begin() + index, std::move(fleet));
  return index;
}

void TFileForm::DeleteFleet(int index) {
  if (index < 0 || index >= int(doc_.Fleets.size()))
    return;
  if (TFleetForm *form = FleetFormOf(doc_.Fleets[std::size_t(index)].get()))
    form->CloseWindow();
  doc_.Fleets.erase(doc_.Fleets.begin() + index);
  FleetBox->RemoveLine(index);
}

void TFileForm::FilePopupMenuPopup() {
  const bool selected = SelectedFleet() >= 0;
  const bool room = doc_.Fleets.size() < std::size_t(MaxFleets);
  pEdit->setEnabled(selected);
  pNew->setEnabled(room);
  pRename->setEnabled(selected);
  pCut->setEnabled(selected);
  pCopy->setEnabled(selected);
  pPaste->setEnabled(room && ClipboardHolds(FleetFormat));
  pDelete->setEnabled(selected);
  CopyEnabledStates(FilePopupMenu, mEdit);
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
  return Prompts().inputText(request);
}

void TFileForm::pNewClick() {
  const auto name = AskFleetName(texts::message::NewFleetCaption, Text(texts::message::NewName));
  if (!name)
    return;
  if (name->isEmpty()) {
    Prompts().error(Text(texts::message::ErrorCaption), Text(texts::message::EmptyFleetName));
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
  if (!name || name->isEmpty() || *name == fleet.Name)
    return;
  fleet.Name = name->left(MaxFleetNameLength);
  FleetBox->item(index)->setText(fleet.Name);
  if (TFleetForm *form = FleetFormOf(&fleet))
    form->UpdateCaption();
  SetModified(true);
}

void TFileForm::pCopyClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  const TFleet &fleet = *doc_.Fleets[std::size_t(index)];
  ByteWriter out;
  out.reserve(FleetRecordSize(fleet));
  WriteFleetRecord(out, fleet);
  PutClipboardBlock(FleetFormat, out.take());
}

void TFileForm::pCutClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  pCopyClick();
  DeleteFleet(index);
  SetModified(true);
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
  SetModified(true);
}

void TFileForm::pDeleteClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  if (Prompts().message(PromptIcon::Warning, PromptButtons::YesNo,
                        Text(texts::message::DeleteCaption),
                        Text(texts::message::DeleteFleet)) != PromptAnswer::Yes)
    return;
  DeleteFleet(index);
  SetModified(true);
}

} // namespace kwy
