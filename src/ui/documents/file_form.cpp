/*
 * Shows one document as a list of fleets above its information text, and carries out the loading,
 * saving, editing and closing of that document. List edits are made by functions that return a
 * ListEdit; Record puts the step into history_, then FollowLists brings the list and the open
 * fleet and preview windows into line with doc_.Fleets. The modified mark is worked out from
 * changedForGood_, history_ and the histories of the open vehicle editors. disk_ holds the state
 * of the files as last read or written here, and is compared before a save and in CheckDisk. While
 * loading_ is set, text changes do not count as edits.
 */
#include "ui/documents/file_form.h"

#include "core/clipboard/clipboard_records.h"
#include "core/files/document_file.h"
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/lang/file_error_text.h"
#include "core/lang/lang_format.h"
#include "core/lang/texts/dialog.h"
#include "core/lang/texts/file.h"
#include "core/lang/texts/menu.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/pictures.h"
#include "core/model/program_info.h"
#include "core/platform/path_compare.h"
#include "core/prompt/prompter.h"
#include "core/save/document_open.h"
#include "core/save/document_save.h"
#include "render/list_pictures.h"
#include "ui/common/clipboard_blocks.h"
#include "ui/common/designed_fonts.h"
#include "ui/common/document_shell.h"
#include "ui/common/menu_item.h"
#include "ui/documents/document_list_box.h"
#include "ui/documents/edit_menu.h"
#include "ui/documents/fleet_form.h"
#include "ui/documents/list_history_items.h"
#include "ui/editor/vehicle_form.h"
#include "ui/preview/train_form.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace kwy {

namespace {

constexpr QSize DesignedSize(643, 426);

// The fleets of a document read again, kept until the windows that showed
// them, which close with the reload but are deleted later, are gone.
class RetiredFleets : public QObject {
public:
  // Takes over the fleets, which are destroyed together with this object when its deleteLater
  // comes due.
  explicit RetiredFleets(std::vector<std::unique_ptr<TFleet>> fleets)
      : fleets_(std::move(fleets)) {}

private:
  std::vector<std::unique_ptr<TFleet>> fleets_;
};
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
  FilePopupMenu->addSeparator();
  pTrain = AddMenuItem(FilePopupMenu, "pTrain", this, &TFileForm::pTrainClick);
  FleetBox->SetPopupMenu(FilePopupMenu);
  FleetBox->AddKeyCommand(pEdit, {OpenLineKey}, [this] { FleetBoxDblClick(); });
  FleetBox->AddKeyCommand(pNew, {NewLineKey}, [this] { pNewClick(); });
  FleetBox->AddKeyCommand(pRename, {RenameLineKey}, [this] { pRenameClick(); });
  FleetBox->AddKeyCommand(pCut, {CutLineKey}, [this] { pCutClick(); });
  FleetBox->AddKeyCommand(pCopy, {CopyLineKey}, [this] { pCopyClick(); });
  FleetBox->AddKeyCommand(pPaste, {PasteLineKey}, [this] { pPasteClick(); });
  FleetBox->AddKeyCommand(pDelete, {DeleteLineKey}, [this] { pDeleteClick(); });
  FleetBox->AddKeyCommand(pTrain, {TrainPreviewKey}, [this] { pTrainClick(); });
  connect(FleetBox, &DocumentListBox::LineDropped, this, &TFileForm::FleetBoxLineDropped);
  // A fleet of another document comes in as a copy while this one has room;
  // a full document says so as a refused paste does.
  FleetBox->AcceptLinesFrom([this](const DocumentListBox &source) {
    // The room is tested anew at each call, so a document that fills up during a drag refuses the
    // line from then on.
    return OtherDocumentOfList(&source) && doc_.Fleets.size() < std::size_t(MaxFleets)
               ? Qt::CopyAction
               : Qt::IgnoreAction;
  });
  connect(FleetBox, &DocumentListBox::LineRefused, this, [this](DocumentListBox *source) {
    // Lines are let in from another document's fleet list unless this one is full, so for such a
    // source a full document is the one reason for the refusal.
    if (OtherDocumentOfList(source))
      Shell().ShowStatusMessage(Text(texts::file::FleetsFull));
  });

  mEdit = new QMenu(this);
  mEdit->setObjectName("mEdit");
  // The keys in the list: the information text keeps its own Undo.
  AddListHistoryItems(*this, *FleetBox);

  // Both menus use the same handler: it sets the popup's states and copies them to the Edit menu,
  // whichever of the two is opening.
  connect(FilePopupMenu, &QMenu::aboutToShow, this, &TFileForm::FilePopupMenuPopup);
  connect(mEdit, &QMenu::aboutToShow, this, &TFileForm::FilePopupMenuPopup);
  connect(FleetBox, &QListWidget::itemDoubleClicked, this, &TFileForm::FleetBoxDblClick);
  // Setting the text from code fires textChanged too, which is why the loading methods raise
  // loading_ around SetInfoText.
  connect(InfoMemo, &QPlainTextEdit::textChanged, this, [this] { SetModified(true); });

  // Comes after the menus and their actions are made, because ApplyLanguage sets their captions
  // and copies the popup's items into mEdit.
  ApplyLanguage(LanguageApply::Create);
  SetListPictures(Shell().ListPictureSize());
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
      {pMoveDown, texts::file::MoveDown}, {pTrain, texts::pictures::TrainPreview},
      {iUndo, texts::file::Undo},         {iRedo, texts::file::Redo}};
  for (const auto &[action, number] : items)
    SetItemCaption(action, Text(number));
  Label1->setText(Text(texts::file::InfoLabel));
  UpdateCaption();
  // Comes last because the Edit menu takes its captions from the popup items, which have just been
  // given theirs.
  BuildEditMenu(FilePopupMenu, mEdit, when);
}

QString TFileForm::FileNameOnly() const { return QFileInfo(doc_.FileName).fileName(); }

// An empty path makes an untitled document: number 3 gives the stem followed by "03.kwy", and
// Named is left alone, so the made-up name does not count as a file. A real path sets Named even
// when the name stays the same.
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
  // The titles of the fleet and preview windows are renewed along with this one, since FleetTitle
  // contains the file's name.
  UpdateWindowCaptions();
}

void TFileForm::UpdateWindowCaptions() {
  UpdateCaption();
  for (TFleetForm *form : fleetForms_)
    form->UpdateCaption();
  for (TTrainForm *form : trainForms_)
    form->UpdateCaption();
}

QString TFileForm::FleetTitle(const TFleet &fleet) const {
  return "[" + FileNameOnly() + "] - " + fleet.Name;
}

void TFileForm::UpdateCaption() { setWindowTitle(Caption(FileNameOnly())); }

// The parts come in a fixed order: a read-only, modified "a.kwy" shows its name, the read-only
// mark and then the star.
QString TFileForm::Caption(const QString &name) const {
  QString caption = name;
  if (readOnly_)
    caption += u' ' + Text(texts::file::ReadOnlyMark);
  return caption + (doc_.Modified ? " *" : "");
}

void TFileForm::UpdateReadOnly() {
  // An untitled document has no file to look at, so it is not shown as read-only.
  readOnly_ = doc_.Named && IsReadOnlyFile(doc_.FileName);
  UpdateCaption();
}

// For changes that no history can take back, such as typing in the information text. True keeps
// the document modified until the next MarkSavedState; false makes the present state the saved
// one. During loading it does nothing. Edits that go through a history call UpdateModified
// instead.
void TFileForm::SetModified(bool value) {
  if (value && !loading_)
    emit Changed();
  if (loading_)
    return;
  if (value)
    changedForGood_ = true;
  else
    MarkSavedState();
  UpdateModified();
}

// Resets all three things UpdateModified looks at: the lasting flag, the list history and the
// history of each open vehicle editor. One left out would bring the star back at the next update.
void TFileForm::MarkSavedState() {
  changedForGood_ = false;
  history_.MarkSaved();
  for (TFleetForm *fleet : fleetForms_)
    for (TVehicleForm *editor : fleet->VehicleForms())
      editor->MarkSaved();
}

// The document counts as modified when any one source says so. Undoing back to the saved step
// therefore clears the star, unless changedForGood_ is set or an editor is away from its own saved
// state.
void TFileForm::UpdateModified() {
  bool modified = changedForGood_ || !history_.AtSavedState();
  for (const TFleetForm *fleet : fleetForms_)
    for (const TVehicleForm *editor : fleet->VehicleForms())
      modified = modified || !editor->History().AtSavedState();
  if (doc_.Modified == modified)
    return;
  doc_.Modified = modified;
  UpdateCaption();
}

// The document keeps its information text with CR LF line ends, as it is
// stored; the edit box works with LF.
void TFileForm::SetInfoText(const QString &text) {
  InfoMemo->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

// The reverse of SetInfoText: two lines held as "a\nb" in the box come back as "a\r\nb".
QString TFileForm::InfoText() const {
  return InfoMemo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// The fleets and zoom file lists are moved out of source, which is left without them. The text is
// set under loading_, and the document is then marked modified directly.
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

// Adds the fleets of source to this document in one recorded step, so a single Undo takes them all
// out again. The information text is replaced outside the history.
void TFileForm::TakeContents(TDocument &source) {
  SetInfoText(source.InfoText);
  // A converted file may hold more than the editing limits allow.
  ListEdit edit = InsertFleets(doc_, -1, source.Fleets, ListLimits::None);
  Record(edit, ListCommand::ImportFleets);
  SetModified(true);
}

// Reads the file named in doc_.FileName, which has to be set before. On failure the window closes
// itself and false comes back, so the caller must not go on with it. On success the state just
// read becomes the saved state and the base for later comparisons with the disk.
bool TFileForm::Load() {
  loading_ = true;
  const FileOutcome outcome = LoadDocument(doc_);
  SetInfoText(doc_.InfoText);
  loading_ = false;
  FillFleetBox();
  Shell().ReportFileErrors(outcome.failedPaths, outcome.status);
  ReportUnreadZoomFiles(outcome);
  if (!outcome.ok) {
    CloseWindow();
    return false;
  }
  MarkSavedState();
  // Marked from the start, not only once a save has to ask.
  UpdateReadOnly();
  disk_ = TakeDiskState(doc_);
  emit Stored();
  return true;
}

bool TFileForm::Reload() {
  // Read into a separate document first, so that a failed read leaves the present one, its windows
  // and its history as they were.
  TDocument fresh;
  fresh.FileName = doc_.FileName;
  fresh.Named = true;
  const FileOutcome outcome = LoadDocument(fresh);
  Shell().ReportFileErrors(outcome.failedPaths, outcome.status);
  ReportUnreadZoomFiles(outcome);
  if (!outcome.ok)
    return false;
  // The fleet windows refer to fleets of the old document, so they close before it is replaced.
  // The loop runs over a copy of the list because RemoveFleetForm can shorten fleetForms_ while a
  // window closes.
  for (TFleetForm *form : QList<TFleetForm *>(fleetForms_))
    form->CloseWindow();
  // The recorded steps belong to the old fleets and cannot be applied to the ones just read.
  history_.Clear();
  (new RetiredFleets(std::move(doc_.Fleets)))->deleteLater();
  doc_ = std::move(fresh);
  loading_ = true;
  SetInfoText(doc_.InfoText);
  loading_ = false;
  FillFleetBox();
  MarkSavedState();
  UpdateReadOnly();
  UpdateCaption();
  disk_ = TakeDiskState(doc_);
  return true;
}

// A document that loaded names each zoom file whose layer it left out, and
// why where it can tell.
void TFileForm::ReportUnreadZoomFiles(const FileOutcome &outcome) {
  const auto text = [this](int number) { return Text(number); };
  for (const UnreadZoomFile &file : outcome.unreadableZoomFiles)
    Prompts().Error(Text(texts::message::ErrorCaption), UnreadZoomFileText(text, file));
}

// Taking the disk state anew keeps the same outside change from being asked about twice. The
// document is marked modified because it now differs from what lies on the disk.
void TFileForm::KeepOverDisk(const QStringList &changed) {
  KeepOwnVersion(doc_, changed);
  disk_ = TakeDiskState(doc_);
  SetModified(true);
}

void TFileForm::CheckDisk() {
  // Nothing is asked while a question is already open, during loading, or for a document that has
  // no file yet.
  if (askingAboutDisk_ || loading_ || !doc_.Named)
    return;
  const QStringList changed = ChangedOnDisk(disk_);
  if (changed.isEmpty())
    return;
  // Activating a window again while the box is up asks nothing more.
  askingAboutDisk_ = true;
  const PromptAnswer answer = Prompts().Message(
      PromptIcon::Warning, PromptButtons::YesNo, Text(texts::message::QuestionCaption),
      FormatLangText(Text(texts::message::ChangedOnDisk),
                     QDir::toNativeSeparators(changed.first())));
  // A document that cannot be read again stays as it is here.
  if (answer != PromptAnswer::Yes || !Reload())
    KeepOverDisk(changed);
  askingAboutDisk_ = false;
}

// True means that the save may go on: nothing changed outside, or the user chose to keep this
// version. Cancel leaves disk_ as it is, so the next save asks again.
bool TFileForm::CheckDiskBeforeSave() {
  const QStringList changed = ChangedOnDisk(disk_);
  if (changed.isEmpty())
    return true;
  askingAboutDisk_ = true;
  const PromptAnswer answer = Prompts().Message(
      PromptIcon::Warning, PromptButtons::YesNoCancel, Text(texts::message::QuestionCaption),
      FormatLangText(Text(texts::message::ChangedBeforeSave),
                     QDir::toNativeSeparators(changed.first())));
  askingAboutDisk_ = false;
  switch (answer) {
  case PromptAnswer::No: KeepOverDisk(changed); return true;
  // False also after a successful reload, since the document then equals the file and there is
  // nothing left to save.
  case PromptAnswer::Yes:
    // Read again instead of saved; a document that cannot be read again
    // stays, unsaved, and the question comes back.
    Reload();
    return false;
  default: return false;
  }
}

bool TFileForm::Save() {
  if (!CheckDiskBeforeSave())
    return false;
  // Typing changes the edit box alone, so its text is fetched into the document just before
  // writing.
  doc_.InfoText = InfoText();
  const bool saved = ShowSaveOutcome(SaveAskingAboutReadOnly(
      [&](ReadOnlyFiles readOnly) { return SaveDocument(doc_, readOnly); }));
  // What is on the disk now is this window's, whatever of the save went
  // through.
  disk_ = TakeDiskState(doc_);
  return saved;
}

// Each question that can stop the save comes before anything is written: the file dialog, the
// closing of another window that holds the chosen file, and the check for outside changes when the
// path is the document's own. A false from any of them leaves the document under its old name.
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
  if (!Shell().CloseOtherWindowOf(*this, path))
    return false;
  // Onto the document's own file it is a save.
  if (doc_.Named && SameFile(path, doc_.FileName) && !CheckDiskBeforeSave())
    return false;

  doc_.InfoText = InfoText();
  const FileOutcome outcome = SaveAskingAboutReadOnly(
      [&](ReadOnlyFiles readOnly) { return SaveDocumentAs(doc_, path, readOnly); });
  disk_ = TakeDiskState(doc_);
  // The save sets the name in doc_ without passing through SetFileName, so the captions are
  // renewed here.
  UpdateWindowCaptions();
  const bool saved = ShowSaveOutcome(outcome);
  // A document that could not be written under the new name keeps its old
  // one, and the history does not learn the new.
  if (doc_.FileName == path)
    Shell().AddToHistory(path);
  return saved;
}

FileOutcome
TFileForm::SaveAskingAboutReadOnly(const std::function<FileOutcome(ReadOnlyFiles)> &save) {
  // The first attempt refuses read-only files; a second one, which may replace them, is made only
  // after a Yes. The save function can thus run twice and must be able to start over.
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
  // A save that wrote everything cleared the modified state: the document
  // as it is now is the file's, whatever its histories hold.
  if (!doc_.Modified)
    MarkSavedState();
  // The file, perhaps
  // another one now, may have become read-only or writable.
  UpdateReadOnly();
  // Announced for a complete save only; a partial one has reported its errors above and returns
  // false.
  if (outcome.ok)
    emit Stored();
  return outcome.ok;
}

// True lets the window close: nothing was modified, the user gave the changes up, or the save went
// through. Cancel and a failed save give false.
bool TFileForm::QuerySave() {
  if (!doc_.Modified)
    return true;
  const PromptAnswer answer = Prompts().Message(
      PromptIcon::Warning, PromptButtons::YesNoCancel, Text(texts::message::QuestionCaption),
      FormatLangText(Text(texts::message::SaveModified), Shell().DocumentName(*this)));
  switch (answer) {
  case PromptAnswer::No: return true;
  case PromptAnswer::Yes:
    // An untitled document goes through Save As; a save that fails or is
    // cancelled keeps the window, so that no edit is lost.
    return Shell().SaveFileForm(*this);
  default: return false;
  }
}

// The flag is raised just for this one call, so that closeEvent skips QuerySave; a later close
// asks again.
void TFileForm::CloseWithoutQuestion() {
  questionAsked_ = true;
  CloseWindow();
  questionAsked_ = false;
}

void TFileForm::closeEvent(QCloseEvent *event) {
  // Asked before any other window is touched, so a Cancel leaves the fleet and preview windows
  // open.
  if (!questionAsked_ && !QuerySave()) {
    event->ignore();
    return;
  }
  // The fleet and preview windows refer to fleets owned by doc_, so they close ahead of this one.
  // Both loops run over copies, since closing can change the lists.
  for (TFleetForm *form : QList<TFleetForm *>(fleetForms_))
    form->CloseWindow();
  fleetForms_.clear();
  for (TTrainForm *form : QList<TTrainForm *>(trainForms_))
    form->CloseWindow();
  trainForms_.clear();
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

// Finds the fleet that owns the vehicle and then that fleet's window. Null means either that no
// fleet holds the vehicle or that the window of its fleet is not open.
TFleetForm *TFileForm::FleetFormHolding(const TVehicle *vehicle) const {
  for (const auto &fleet : doc_.Fleets)
    for (const auto &held : fleet->Vehicles)
      if (held.get() == vehicle)
        return FleetFormOf(fleet.get());
  return nullptr;
}

int TFileForm::SelectedFleet() const { return FleetBox->SelectedIndex(); }

// The fleet's address serves as the line's record, so the selection follows a fleet that was moved
// or renamed and is dropped when the fleet is gone.
void TFileForm::FillFleetBox() {
  QList<DocumentListBox::Line> lines;
  for (const auto &fleet : doc_.Fleets)
    lines.append({fleet->Name, fleet.get(), FleetListPicture(*fleet, pictures_)});
  FleetBox->SetLines(lines);
}

void TFileForm::SetListPictures(ListPictures size) {
  // Set before FillFleetBox, which makes the pictures in this size.
  pictures_ = size;
  FleetBox->ShowPictures(PicturePlace::AfterText,
                         size == ListPictures::Off ? 0 : ListPictureHeight(size));
  FillFleetBox();
  for (TFleetForm *form : fleetForms_)
    form->SetListPictures(size);
}

// Renews the one line of the fleet that holds the vehicle instead of refilling the list. List
// lines and doc_.Fleets share their order, so index i serves for both.
void TFileForm::VehiclePictureChanged(const TVehicle &vehicle) {
  for (std::size_t i = 0; i < doc_.Fleets.size(); ++i) {
    const TFleet &fleet = *doc_.Fleets[i];
    if (std::none_of(fleet.Vehicles.begin(), fleet.Vehicles.end(),
                     [&](const auto &held) { return held.get() == &vehicle; }))
      continue;
    if (pictures_ != ListPictures::Off)
      FleetBox->SetPicture(int(i), FleetListPicture(fleet, pictures_));
    if (TFleetForm *form = FleetFormOf(&fleet))
      form->UpdateVehiclePicture(vehicle);
    for (TTrainForm *form : trainForms_)
      if (&form->Fleet() == &fleet)
        form->FollowFleet();
  }
}

void TFileForm::ShowTrainPreview(const TFleet &fleet) {
  // A fleet has at most one preview; asking again brings the open one to the front.
  for (TTrainForm *form : trainForms_)
    if (&form->Fleet() == &fleet) {
      form->BringToFront();
      return;
    }
  auto *form = new TTrainForm(Context(), fleet, *this);
  trainForms_.append(form);
  Shell().AddChild(form);
}

void TFileForm::pTrainClick() {
  if (const int index = SelectedFleet(); index >= 0)
    ShowTrainPreview(*doc_.Fleets[std::size_t(index)]);
}

// The common end of the list edits. An edit that was not done adds no step and changes no window.
// Otherwise the step moves into the history, while edit.place stays readable for the caller.
// Callers select their line afterwards, because FollowLists fills the list anew.
bool TFileForm::Record(ListEdit &edit, ListCommand command) {
  if (!edit.Done())
    return false;
  history_.Add(std::move(edit.step), command);
  FollowLists();
  UpdateModified();
  return true;
}

// Brings the windows into line with doc_.Fleets after an edit, Undo or Redo. Fleet windows are
// matched by the fleet's address, and those whose fleet is no longer held are closed first; the
// rest then follow their fleets.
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
  // A preview whose fleet left the document closes; the others show the
  // fleet's vehicles in their new order.
  for (TTrainForm *form : QList<TTrainForm *>(trainForms_)) {
    const bool held =
        std::any_of(doc_.Fleets.begin(), doc_.Fleets.end(),
                    [form](const auto &fleet) { return fleet.get() == &form->Fleet(); });
    if (held)
      form->FollowFleet();
    else
      form->CloseWindow();
  }
}

// The name is cut to MaxFleetNameLength here, so a caller may pass a longer one.
int TFileForm::InsertFleet(int index, const QString &name) {
  auto fleet = std::make_unique<TFleet>();
  fleet->Name = name.left(MaxFleetNameLength);
  return InsertFleet(index, fleet, ListCommand::NewFleet);
}

int TFileForm::InsertFleet(int index, std::unique_ptr<TFleet> &fleet, ListCommand command) {
  // The qualifier is needed: inside the class the member InsertFleet hides the function of the
  // same name. The result is the line where the fleet ended up, or -1 when it was not inserted.
  ListEdit edit = kwy::InsertFleet(doc_, index, fleet);
  return Record(edit, command) ? edit.place.fleet : -1;
}

void TFileForm::DeleteFleet(int index, ListCommand command) {
  ListEdit edit = RemoveFleet(doc_, index);
  Record(edit, command);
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
  pTrain->setEnabled(selected);
  // Must follow the lines above, since it copies the states they have just set.
  CopyEnabledStates(FilePopupMenu, mEdit);
  NameHistoryItems(history_, {iUndo, texts::file::Undo, texts::file::UndoStep},
                   {iRedo, texts::file::Redo, texts::file::RedoStep}, Context().text);
}

void TFileForm::FleetBoxDblClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  TFleet *fleet = doc_.Fleets[std::size_t(index)].get();
  // A fleet that already has a window gets it brought to the front, so that two windows do not
  // show the same fleet.
  if (TFleetForm *form = FleetFormOf(fleet)) {
    form->BringToFront();
    return;
  }
  auto *form = new TFleetForm(*this, *fleet);
  fleetForms_.append(form);
  Shell().AddChild(form);
}

// No value means that the input was cancelled; an empty string is an answer, which pNewClick
// reports as an error.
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
  // The new fleet goes in relative to the selected line; with none selected the index passed is
  // -1.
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
  if (Record(edit, ListCommand::RenameFleet))
    FleetBox->SelectIndex(index);
}

void TFileForm::pCopyClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  const TFleet &fleet = *doc_.Fleets[std::size_t(index)];
  // The fleet is written out as bytes, so the clipboard does not depend on it and later edits or
  // its removal do not change the copy.
  ByteWriter out;
  out.Reserve(FleetRecordSize(fleet));
  WriteFleetRecord(out, fleet);
  PutClipboardBlock(FleetFormat, out.Take());
}

void TFileForm::pCutClick() {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  // Copied first, while the fleet is still at this index. Unlike Delete, Cut asks nothing, as the
  // fleet is on the clipboard and the step can be undone.
  pCopyClick();
  DeleteFleet(index, ListCommand::CutFleet);
}

void TFileForm::pPasteClick() {
  // Three refusals have their own status messages: no fleet on the clipboard, a record that cannot
  // be read or holds more than MaxVehiclesPerFleet vehicles, and a document with no room left.
  // None of them changes the document.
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

// A negative count moves the fleet up, and the sign also picks the command recorded in the
// history. The selection then goes to the line where the fleet landed.
void TFileForm::MoveSelectedFleet(int lines) {
  const int index = SelectedFleet();
  if (index < 0)
    return;
  ListEdit edit = MoveFleet(doc_, index, index + lines);
  if (Record(edit, lines < 0 ? ListCommand::MoveUp : ListCommand::MoveDown))
    FleetBox->SelectIndex(edit.place.fleet);
}

void TFileForm::pMoveUpClick() { MoveSelectedFleet(-1); }
void TFileForm::pMoveDownClick() { MoveSelectedFleet(1); }

// A fleet list is a direct child of its TFileForm, so the parent tells the document. The result is
// null for this document's own list, for a list in another kind of window and for null.
const TFileForm *TFileForm::OtherDocumentOfList(const DocumentListBox *box) const {
  const auto *form = box ? qobject_cast<const TFileForm *>(box->parentWidget()) : nullptr;
  return form && form != this && form->FleetBox == box ? form : nullptr;
}

void TFileForm::FleetBoxLineDropped(DocumentListBox *source, int line, int before) {
  if (const TFileForm *from = OtherDocumentOfList(source)) {
    CopyFleetHere(*from, line, before);
    return;
  }
  if (source != FleetBox)
    return;
  // Before its own line or the next, a fleet stays where it is.
  ListEdit edit = MoveFleet(doc_, line, before > line ? before - 1 : before);
  if (Record(edit, ListCommand::MoveFleet))
    FleetBox->SelectIndex(edit.place.fleet);
}

void TFileForm::CopyFleetHere(const TFileForm &from, int line, int before) {
  // The line number was taken when the drag began, so it is checked against the source's present
  // fleets.
  if (line < 0 || std::size_t(line) >= from.doc_.Fleets.size())
    return;
  // The copy is made as Copy and Paste make it: through the fleet's
  // clipboard record, the zoom layers of its vehicles with it.
  ByteWriter out;
  WriteFleetRecord(out, *from.doc_.Fleets[std::size_t(line)]);
  const QByteArray record = out.Take();
  ByteReader in(record);
  std::unique_ptr<TFleet> fleet = ReadFleetRecord(in);
  if (!fleet)
    return;
  // Recorded in this document's history alone; the source document is only read. A result of -1
  // leaves the selection as it was.
  const int index = InsertFleet(before, fleet, ListCommand::DropFleet);
  if (index >= 0)
    FleetBox->SelectIndex(index);
}

void TFileForm::iUndoClick() { FollowStep(history_.Undo(doc_)); }
void TFileForm::iRedoClick() { FollowStep(history_.Redo(doc_)); }

// Shows the result of an Undo or Redo; null means there was no step to take. The windows follow
// first, because the lines selected below must already be there.
void TFileForm::FollowStep(const ListStep *step) {
  if (!step)
    return;
  FollowLists();
  UpdateModified();
  const ListPlace place = step->Place();
  // A step that took its fleet or vehicle out of the document leaves no line to select, so -1
  // clears the selection. Otherwise the line is the fleet's or the vehicle's index, and a vehicle
  // is selected only if its fleet's window is open.
  const int line = step->LeftDocument() ? -1 : place.IsFleet() ? place.fleet : place.vehicle;
  if (place.IsFleet())
    FleetBox->SelectIndex(line);
  else if (TFleetForm *form = FleetFormOf(doc_.Fleets[std::size_t(place.fleet)].get()))
    form->VehicleBox->SelectIndex(line);
}

} // namespace kwy
