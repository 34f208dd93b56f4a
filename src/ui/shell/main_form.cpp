#include "ui/shell/main_form.h"

#include "core/files/document_names.h"
#include "core/import/single_vehicle_import.h"
#include "core/lang/file_error_text.h"
#include "core/lang/lang_format.h"
#include "core/lang/locale_language.h"
#include "core/lang/texts/dialog.h"
#include "core/lang/texts/menu.h"
#include "core/lang/texts/message.h"
#include "core/lang/texts/panel.h"
#include "core/lang/texts/pictures.h"
#include "core/model/program_info.h"
#include "core/platform/code_page.h"
#include "core/platform/open_problem.h"
#include "core/platform/path_compare.h"
#include "core/platform/program_arguments.h"
#include "core/platform/settings_store.h"
#include "core/settings/app_settings.h"
#include "core/settings/window_placement.h"
#include "ui/common/mdi_child.h"
#include "ui/common/menu_item.h"
#include "ui/dialogs/move_form.h"
#include "ui/dialogs/steam_form.h"
#include "ui/documents/file_form.h"
#include "ui/documents/fleet_form.h"
#include "ui/editor/tool_panel.h"
#include "ui/editor/vehicle_form.h"
#include "ui/import/import_form.h"
#include "ui/preview/train_form.h"
#include "ui/recovery/document_recovery.h"
#include "ui/shell/pointer_readout.h"
#include "ui/shell/program_icon.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kwy {

namespace {

const QString Author = QStringLiteral("MQT");
const QString BuildDate = QStringLiteral("04.2011");

// The window's size at a first start.
constexpr QSize DesignedSize(1024, 740);
// Up to this many windows, Tile stacks them as full-width strips.
constexpr int MaxTileStrips = 3;
// How long a message stays in the status bar, in milliseconds, unless
// another takes its place.
constexpr int StatusMessageTime = 8000;
// How often handed documents look again whether a modal box is still up,
// in milliseconds.
constexpr int HandoverRetryTime = 250;

// Where the file dialogs start at a first start: the user's documents
// folder, or the home folder where there is none.
QString FirstDocumentFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir::toNativeSeparators(QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

QString FolderOf(const QString &path) {
  return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// The extension from the last dot on, compared without case.
bool IsDocumentPath(const QString &path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot >= 0 && path.mid(dot).compare(QLatin1String(".kwy"), Qt::CaseInsensitive) == 0;
}

// A window that has closed may stay in the work space until it is gone; its
// widget is hidden then. A minimized window hides its widget too, but is open.
bool IsOpen(const QMdiSubWindow *sub) {
  return sub && sub->widget() && (!sub->widget()->isHidden() || sub->isMinimized());
}

// The screen that shows the most of `rect`, or null when none shows any of
// it, so that a placement stored on a machine with another monitor set-up
// does not put the window out of reach.
const QScreen *ScreenShowing(const QRect &rect) {
  const QScreen *best = nullptr;
  qint64 bestArea = 0;
  for (const QScreen *screen : QGuiApplication::screens()) {
    const QRect shown = screen->availableGeometry().intersected(rect);
    const qint64 area = qint64(shown.width()) * shown.height();
    if (!shown.isEmpty() && area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  return best;
}

// The cells of the work space `area` for `count` tiled windows: up to
// MaxTileStrips full-width strips one above another; more in the columns of
// the count's square root, rounded up, and the rows they need, a last row
// that is not full sharing the whole width.
QList<QRect> TileCells(const QRect &area, int count) {
  const int columns = count <= MaxTileStrips ? 1 : int(std::ceil(std::sqrt(double(count))));
  const int rows = (count + columns - 1) / columns;
  QList<QRect> cells;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    const int inRow = row == rows - 1 ? count - row * columns : columns;
    const int column = i % columns;
    const int left = area.width() * column / inRow;
    const int right = area.width() * (column + 1) / inRow;
    const int top = area.height() * row / rows;
    const int bottom = area.height() * (row + 1) / rows;
    cells << QRect(left, top, right - left, bottom - top);
  }
  return cells;
}

} // namespace

TMainForm::TMainForm(Prompter &prompter, QWidget *parent)
    : QMainWindow(parent), prompter_(prompter), language_(prompter) {
  setObjectName("MainForm");
  resize(DesignedSize);

  auto *central = new QWidget(this);
  auto *layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  mdiArea_ = new QMdiArea(central);
  mdiArea_->setObjectName("MdiArea");
  layout->addWidget(mdiArea_, 1);
  const LangLookup text = [this](int number, LangEntry entry) {
    return GetLangText(number, entry);
  };
  panel_ = new kwy::ToolPanel(prompter_, text, central);
  context_.emplace(WindowContext{text, prompter_, *this, *panel_, editorDialogs_, *this, *this});
  panel_->SetMdiArea(mdiArea_);
  layout->addWidget(panel_);
  connect(panel_, &ToolPanel::SaveRequested, this, &TMainForm::FileSaveExecute);
  setCentralWidget(central);

  statusBar()->setObjectName("StatusBar");
  statusBar()->setSizeGripEnabled(false);
  statusText_ = new QLabel(statusBar());
  statusText_->setObjectName("StatusPanel");
  statusBar()->addWidget(statusText_, 1);
  pointerText_ = new PointerReadout(statusBar());
  statusBar()->addPermanentWidget(pointerText_);

  CreateMenus();
  recovery_ = std::make_unique<DocumentRecovery>(
      text, prompter_, language_, *this,
      [this](const QString &path) { return NewFileWindow(path); }, mOptions);

  // The caption is the program's title alone. The application is given no
  // display name: window systems would add it to the title of every window.
  setWindowTitle(Title());
  // Every window of the program, the work space's included, shows its icon;
  // the desktop names the windows after its entry.
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QLatin1String(DesktopEntryName));

  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::ActiveFormChanged);
  // Coming back from another program, the active document is looked at on
  // disk again.
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
              CheckActiveDocumentOnDisk();
          });
  connect(&language_, &Language::Loaded, this, &TMainForm::LanguageLoaded);

  // Reading the settings loads the language, which sets every text and the
  // status bar.
  ReadSettings();
  setAcceptDrops(true);
}

TMainForm::~TMainForm() {
  WriteSettings();
  // The work space goes first, while this window can still take its signals.
  mdiArea_->disconnect(this);
  for (QMdiSubWindow *sub : mdiArea_->subWindowList())
    sub->disconnect(this);
  delete mdiArea_;
}

QString TMainForm::Title() { return QString::fromLatin1(ProgramTitle); }

void TMainForm::CreateEditorDialogs() {
  editorDialogs_.move = new TMoveForm(context_->text, prompter_, this);
  editorDialogs_.steam = new TSteamForm(context_->text, prompter_, this);
}

void TMainForm::CreateMenus() {
  mFile = menuBar()->addMenu(QString());
  mFile->setObjectName("mFile");
  iNew = AddMenuItem(mFile, "iNew", this, &TMainForm::FileNewExecute);
  iOpen = AddMenuItem(mFile, "iOpen", this, &TMainForm::FileOpenExecute);
  mFile->addSeparator();
  iSave = AddMenuItem(mFile, "iSave", this, &TMainForm::FileSaveExecute);
  iSaveAs = AddMenuItem(mFile, "iSaveAs", this, &TMainForm::FileSaveAsExecute);
  iSaveAll = AddMenuItem(mFile, "iSaveAll", this, &TMainForm::FileSaveAllExecute);
  mFile->addSeparator();
  iClose = AddMenuItem(mFile, "iClose", this, &TMainForm::FileCloseExecute);
  iCloseAll = mFile->addAction(QString());
  iCloseAll->setObjectName("iCloseAll");
  connect(iCloseAll, &QAction::triggered, this, [this] { FileCloseAllExecute(); });
  mFile->addSeparator();
  iImport = AddMenuItem(mFile, "iImport", this, &TMainForm::iImportClick);
  mFile->addSeparator();
  for (int i = 0; i < HistorySize; ++i) {
    QAction *action = mFile->addAction(QString());
    action->setObjectName(i == HistorySize - 1 ? QStringLiteral("H61")
                                               : QStringLiteral("H%1").arg(i));
    action->setVisible(false);
    connect(action, &QAction::triggered, this, [this, i] { HistoryClick(i); });
    historyItems_.append(action);
  }
  iClearHistory = AddMenuItem(mFile, "iClearHistory", this, &TMainForm::ClearHistoryClick);
  mFile->addSeparator();
  iExit = AddMenuItem(mFile, "iExit", this, &TMainForm::FileExitExecute);
  // The designed keys first, then those of desktop programs. No key is
  // claimed twice anywhere, so a designed key always reaches its command.
  SetItemKeys(iNew, {QKeySequence(Qt::CTRL | Qt::Key_N)});
  SetItemKeys(iOpen, {QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)});
  SetItemKeys(iSave, {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_S)});
  SetItemKeys(iClose, {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
  SetItemKeys(iExit, {QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
  connect(mFile, &QMenu::aboutToShow, this, &TMainForm::mFileClick);

  mOptions = menuBar()->addMenu(QString());
  mOptions->setObjectName("mOptions");
  iLanguage = AddMenuItem(mOptions, "iLanguage", this, &TMainForm::iLanguageClick);
  iPixelGrid = mOptions->addAction(QString());
  iPixelGrid->setObjectName("iPixelGrid");
  iPixelGrid->setCheckable(true);
  connect(iPixelGrid, &QAction::toggled, panel_, &ToolPanel::SetPixelGrid);
  CreateListPicturesMenu();
  CreateCodePageMenu();

  mWindow = menuBar()->addMenu(QString());
  mWindow->setObjectName("mWindow");
  iTile = AddMenuItem(mWindow, "iTile", this, &TMainForm::TileClick);
  iCascade = AddMenuItem(mWindow, "iCascade", this, &TMainForm::CascadeClick);
  iMinimize = AddMenuItem(mWindow, "iMinimize", this, &TMainForm::MinimizeAllClick);
  iArrange = AddMenuItem(mWindow, "iArrange", this, &TMainForm::ArrangeClick);
  connect(mWindow, &QMenu::aboutToShow, this, &TMainForm::mWindowClick);

  mHelp = menuBar()->addMenu(QString());
  mHelp->setObjectName("mHelp");
  iAbout = AddMenuItem(mHelp, "iAbout", this, &TMainForm::iAboutClick);
}

// One radio item per code page pair; the choice takes effect for the files
// read from then on and is kept in the settings.
void TMainForm::CreateCodePageMenu() {
  mCodePage = mOptions->addMenu(QString());
  mCodePage->setObjectName("mCodePage");
  auto *group = new QActionGroup(mCodePage);
  for (const CodePagePair &pair : CodePagePairs()) {
    QAction *item = mCodePage->addAction(QString());
    item->setObjectName(QStringLiteral("iCodePage%1").arg(pair.ansi));
    item->setCheckable(true);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, pair] {
      codePage_ = pair.ansi;
      UseCodePages(pair);
    });
  }
}

// One radio item per size; the choice is kept in the settings.
void TMainForm::CreateListPicturesMenu() {
  mListPictures = mOptions->addMenu(QString());
  mListPictures->setObjectName("mListPictures");
  auto *group = new QActionGroup(mListPictures);
  const struct {
    QAction *&item;
    const char *name;
    ListPictures size;
  } items[] = {{iPicturesOff, "iPicturesOff", ListPictures::Off},
               {iPicturesSmall, "iPicturesSmall", ListPictures::Small},
               {iPicturesLarge, "iPicturesLarge", ListPictures::Large}};
  for (const auto &entry : items) {
    const ListPictures size = entry.size;
    entry.item = mListPictures->addAction(QString());
    entry.item->setObjectName(entry.name);
    entry.item->setCheckable(true);
    entry.item->setData(int(size));
    group->addAction(entry.item);
    connect(entry.item, &QAction::triggered, this, [this, size] { SetListPictures(size); });
  }
}

void TMainForm::SetListPictures(ListPictures size) {
  listPictures_ = size;
  for (QAction *item : mListPictures->actions())
    item->setChecked(item->data().toInt() == int(size));
  for (TFileForm *form : fileForms_)
    form->SetListPictures(size);
}

void TMainForm::CheckCurrentCodePage() {
  const QString name = QStringLiteral("iCodePage%1").arg(CurrentCodePages().ansi);
  for (QAction *item : mCodePage->actions())
    item->setChecked(item->objectName() == name);
}

void TMainForm::ReadSettings() {
  SettingsStore store;
  const AppSettings settings = kwy::ReadSettings(store, [this] {
    return FirstValues{FirstDocumentFolder(), LanguageFileOfLocale(language_.Folder(), QLocale())};
  });
  history_ = settings.History;
  documentFolder_ = settings.DocumentFolder;
  importDir_ = settings.ImportDir;
  memoryBudgetMiB_ = settings.MemoryBudgetMiB;
  ApplyMemoryBudget(settings);
  codePage_ = settings.CodePage;
  ApplyCodePages(settings);
  CheckCurrentCodePage();
  recovery_->SetPauseSetting(settings.RecoveryPause);
  language_.SetLangFileName(settings.LangFile);

  // Without a usable file the language has told the user and asked for the
  // program to end; what follows still runs, as the settings are written at
  // the end either way.
  language_.LoadLanguage(LangSource::Chosen);

  if (const auto &pos = settings.WindowPos) {
    const QRect rect(QPoint(pos->left, pos->top), QPoint(pos->right - 1, pos->bottom - 1));
    if (const QScreen *screen = rect.isValid() ? ScreenShowing(rect) : nullptr) {
      setGeometry(KeptOnScreen(rect, screen->availableGeometry()));
      placementRestored_ = true;
    }
    if (pos->maximized)
      setWindowState(windowState() | Qt::WindowMaximized);
  }
  if (settings.SingleSel)
    panel_->SetSingleSelection(*settings.SingleSel);
  if (settings.PixelGrid)
    iPixelGrid->setChecked(*settings.PixelGrid);
  SetListPictures(settings.Pictures.value_or(DefaultListPictures));
}

void TMainForm::KeepFrameOnScreen() {
  if (!framePending_ || isMaximized() || isFullScreen() || !screen())
    return;
  const QRect frame = frameGeometry();
  // The window system may give the frame only some time after the window is
  // shown; it is looked at again as the window moves until then.
  if (frame == geometry())
    return;
  framePending_ = false;
  const QRect kept = KeptOnScreen(frame, screen()->availableGeometry());
  if (kept == frame)
    return;
  const QRect inner = geometry();
  setGeometry(kept.marginsRemoved(QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                           frame.right() - inner.right(),
                                           frame.bottom() - inner.bottom())));
}

void TMainForm::WriteSettings() {
  AppSettings settings;
  settings.History = history_;
  settings.DocumentFolder = documentFolder_;
  settings.ImportDir = importDir_;
  settings.LangFile = language_.LangFileName();
  settings.SingleSel = panel_->SingleSelection();
  settings.PixelGrid = panel_->PixelGrid();
  settings.Pictures = listPictures_;
  settings.MemoryBudgetMiB = memoryBudgetMiB_;
  settings.CodePage = codePage_;
  settings.RecoveryPause = recovery_->PauseSetting();
  const QRect normal = normalGeometry();
  settings.WindowPos = WindowPlacement{normal.left(), normal.top(), normal.left() + normal.width(),
                                       normal.top() + normal.height(), isMaximized()};
  SettingsStore store;
  kwy::WriteSettings(store, settings);
}

void TMainForm::LanguageLoaded() {
  const auto set = [this](auto *target, int number) {
    target->setTitle(GetLangText(number, LangEntry::Consume));
  };
  set(mFile, texts::menu::File);
  set(mOptions, texts::menu::Options);
  set(mWindow, texts::menu::Window);
  set(mHelp, texts::menu::Help);
  const std::pair<QAction *, int> items[] = {
      {iNew, texts::menu::New},           {iOpen, texts::menu::Open},
      {iSave, texts::menu::Save},         {iSaveAs, texts::menu::SaveAs},
      {iSaveAll, texts::menu::SaveAll},   {iClose, texts::menu::Close},
      {iCloseAll, texts::menu::CloseAll}, {iClearHistory, texts::menu::ClearHistory},
      {iImport, texts::menu::Import},     {iExit, texts::menu::Exit},
      {iLanguage, texts::menu::Language}, {iPixelGrid, texts::menu::PixelGrid},
      {iTile, texts::menu::Tile},         {iCascade, texts::menu::Cascade},
      {iMinimize, texts::menu::Minimize}, {iArrange, texts::menu::Arrange},
      {iAbout, texts::menu::About}};
  for (const auto &[action, number] : items)
    SetItemCaption(action, GetLangText(number, LangEntry::Consume));
  set(mCodePage, texts::menu::TextEncoding);
  set(mListPictures, texts::pictures::ListPictures);
  const std::pair<QAction *, int> pictures[] = {{iPicturesOff, texts::pictures::PicturesOff},
                                                {iPicturesSmall, texts::pictures::PicturesSmall},
                                                {iPicturesLarge, texts::pictures::PicturesLarge}};
  for (const auto &[action, number] : pictures)
    SetItemCaption(action, GetLangText(number, LangEntry::Consume));
  // The pairs in the order of their script names, 1252/850 first.
  const QList<QAction *> codePages = mCodePage->actions();
  for (qsizetype i = 0; i < codePages.size(); ++i) {
    const CodePagePair &pair = CodePagePairs()[std::size_t(i)];
    codePages[i]->setText(
        QStringLiteral("%1 (%2 / %3)")
            .arg(GetLangText(texts::menu::CodePageWestern + int(i), LangEntry::Consume))
            .arg(pair.ansi)
            .arg(pair.oem));
  }
  panel_->ApplyLanguage();

  // Every open window follows at once: each document's file window, then its
  // fleet windows, their editors, and its train previews.
  for (TFileForm *file : fileForms_) {
    file->ApplyLanguage(LanguageApply::Change);
    for (TFleetForm *fleet : file->FleetForms()) {
      fleet->ApplyLanguage(LanguageApply::Change);
      for (TVehicleForm *editor : fleet->VehicleForms())
        editor->ApplyLanguage(LanguageApply::Change);
    }
    for (TTrainForm *train : file->TrainForms())
      train->ApplyLanguage(LanguageApply::Change);
  }
  panel_->UpdateDisplayRadios();
  panel_->UpdateSelectionInfo();
  UpdateStatus();
}

TMdiChild *TMainForm::ActiveChild() const {
  QMdiSubWindow *sub = mdiArea_->currentSubWindow();
  return IsOpen(sub) ? qobject_cast<TMdiChild *>(sub->widget()) : nullptr;
}

TFileForm *TMainForm::ActiveFileForm() const {
  TMdiChild *child = ActiveChild();
  return child ? child->OwnerFileForm() : nullptr;
}

void TMainForm::ActiveFormChanged() {
  TMdiChild *child = ActiveChild();
  // The work space reports no active window also while another program or a
  // dialog has the focus; the merged menus stay with the window that was
  // active until another one is, or until it closes and takes them along.
  const QList<QMdiSubWindow *> windows = mdiArea_->subWindowList();
  if (child || std::none_of(windows.begin(), windows.end(), IsOpen))
    MergeChildMenus(child ? child->MergedMenus() : QList<QMenu *>());
  panel_->ActiveWindowChanged();
  CheckActiveDocumentOnDisk();
}

void TMainForm::CheckActiveDocumentOnDisk() {
  // Once the activation is over: the question is a box of its own.
  if (TFileForm *form = ActiveFileForm())
    QMetaObject::invokeMethod(form, &TFileForm::CheckDisk, Qt::QueuedConnection);
}

void TMainForm::MergeChildMenus(const QList<QMenu *> &menus) {
  // The work space reports the same window again on reactivation.
  if (QList<QMenu *>(mergedMenus_.begin(), mergedMenus_.end()) == menus)
    return;
  for (const QPointer<QMenu> &merged : mergedMenus_)
    if (merged)
      menuBar()->removeAction(merged->menuAction());
  mergedMenus_ = QList<QPointer<QMenu>>(menus.begin(), menus.end());
  for (QMenu *menu : menus)
    menuBar()->insertMenu(mOptions->menuAction(), menu);
}

QMdiSubWindow *TMainForm::AddChild(TMdiChild *child) {
  QMdiSubWindow *sub = mdiArea_->addSubWindow(child);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // A minimized window that is restored is reported active while its
  // contents are still hidden, as if it were closing; once it is restored,
  // its Edit menu is merged.
  connect(sub, &QMdiSubWindow::windowStateChanged, this, &TMainForm::ActiveFormChanged);
  // The work space's window menu would close with some of the keys of File,
  // Close: a key with two owners reaches neither, so the menu gives them up.
  if (QMenu *menu = sub->systemMenu())
    for (QAction *action : menu->actions()) {
      QList<QKeySequence> keys = action->shortcuts();
      keys.removeIf([this](const QKeySequence &key) { return iClose->shortcuts().contains(key); });
      action->setShortcuts(keys);
    }
  child->show();
  sub->show();
  // A window opened while another is maximized comes up maximized too; a
  // size fitted to its contents would leave it flagged maximized at its
  // design size in the corner.
  if (!sub->isMaximized())
    sub->adjustSize();
  mdiArea_->setActiveSubWindow(sub);
  // The menu follows the window that is current now, even when the work
  // space does not report the change (it does not while hidden).
  ActiveFormChanged();
  return sub;
}

void TMainForm::RemoveFileForm(TFileForm *form) {
  fileForms_.removeOne(form);
  UpdateStatus();
}

void TMainForm::UpdateStatus() {
  const auto count = fileForms_.size();
  statusText_->setText(GetLangText(texts::panel::DocumentCount) + QLatin1Char(' ') +
                       QString::number(count));
  for (QAction *item : {iSave, iSaveAs, iSaveAll, iClose, iCloseAll})
    item->setEnabled(count > 0);
  panel_->SetSaveEnabled(count > 0);
}

TFileForm *TMainForm::NewFileWindow(const QString &path) {
  auto *form = new TFileForm(Context(), int(fileForms_.size()));
  fileForms_.append(form);
  AddChild(form);
  form->SetFileName(path);
  recovery_->Watch(*form);
  UpdateStatus();
  return form;
}

void TMainForm::OpenDocument(const QString &path) {
  for (TFileForm *form : fileForms_)
    if (form->Document().Named && SameFile(form->FileName(), path)) {
      form->BringToFront();
      return;
    }
  TFileForm *form = NewFileWindow(path);
  if (form->Load())
    AddToHistory(path);
}

void TMainForm::OpenDocuments(const QStringList &paths, const QStringList &refusedNames) {
  for (const QString &path : paths)
    OpenDocument(path);
  for (const QString &name : refusedNames)
    prompter_.Error(GetLangText(texts::message::ErrorCaption),
                    FormatLangText(GetLangText(texts::message::UnusableName), name));
}

void TMainForm::TakeHandedDocuments(const HandedDocuments &documents) {
  // A box or dialog that is up keeps its question: the documents wait.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(HandoverRetryTime, this,
                       [this, documents] { TakeHandedDocuments(documents); });
    return;
  }
  if (isMinimized())
    showNormal();
  raise();
  activateWindow();
  OpenDocuments(documents.paths, documents.refusedNames);
}

void TMainForm::AddToHistory(const QString &path) {
  RememberDocumentFolder(path);
  history_.Add(path);
}

void TMainForm::ReportFileErrors(const QStringList &paths, FileStatus first) {
  const auto text = [this](int number) { return GetLangText(number); };
  for (const QString &path : paths) {
    prompter_.Error(GetLangText(texts::message::ErrorCaption), FileErrorText(text, path, first));
    first = {};
  }
}

void TMainForm::ShowPointerInfo(const QString &text, PointerChange change) {
  pointerText_->ShowText(text, change);
}

void TMainForm::ShowImportDialog() {
  // The import dialog is made once, as a child of this window.
  if (auto *form = findChild<TImportForm *>(QString(), Qt::FindDirectChildrenOnly))
    form->exec();
}

void TMainForm::ShowStatusMessage(const QString &text) {
  statusBar()->showMessage(text, StatusMessageTime);
}

void TMainForm::InsertImportedVehicle(std::unique_ptr<TVehicle> vehicle) {
  TMdiChild *child = ActiveChild();
  if (!child || child->Tag() != FleetFormTag)
    return; // the copy goes
  auto *fleet = static_cast<TFleetForm *>(child);
  // One step of the document's history; the document counts as modified
  // whether or not the fleet took the vehicle.
  fleet->InsertVehicle(fleet->SelectedVehicle(), vehicle, ListCommand::ImportVehicle);
  fleet->FileForm().SetModified(true);
}

QString TMainForm::DocumentFilter() {
  return GetLangText(texts::message::DocumentFilter) + "|*.kwy|" +
         GetLangText(texts::message::AnyFileFilter) + "|*.*";
}

bool TMainForm::SaveFileForm(TFileForm &form) {
  if (!form.Document().Named)
    return form.SaveAs();
  return form.Save();
}

FileDialogRequest TMainForm::DocumentFileDialog(int title) {
  FileDialogRequest request;
  request.title = GetLangText(title);
  request.filter = DocumentFilter();
  request.folder = documentFolder_;
  return request;
}

void TMainForm::RememberDocumentFolder(const QString &path) { documentFolder_ = FolderOf(path); }

bool TMainForm::CloseOtherWindowOf(const TFileForm &form, const QString &path) {
  // Two windows holding one file would lose the work of whichever saved
  // first; the file is told by its identity, as Open tells it.
  for (TFileForm *other : QList<TFileForm *>(fileForms_)) {
    if (other == &form || !other->Document().Named || !SameFile(other->FileName(), path))
      continue;
    const PromptAnswer answer = prompter_.Message(
        PromptIcon::Warning, PromptButtons::YesNo, GetLangText(texts::message::QuestionCaption),
        FormatLangText(GetLangText(texts::message::OpenElsewhere), DocumentName(*other)));
    // Closing asks to save a modified document first; Cancel there keeps it.
    if (answer != PromptAnswer::Yes || !other->CloseWindow())
      return false;
  }
  return true;
}

void TMainForm::FileNewExecute() { NewFileWindow(QString()); }

void TMainForm::FileOpenExecute() {
  const auto chosen = prompter_.OpenFile(DocumentFileDialog(texts::dialog::OpenTitle));
  if (!chosen)
    return;
  // The next dialog starts where this one ended, even when the file then
  // does not load.
  const QString path = QDir::toNativeSeparators(*chosen);
  RememberDocumentFolder(path);
  OpenDocument(path);
}

void TMainForm::FileSaveExecute() {
  if (TFileForm *form = ActiveFileForm())
    SaveFileForm(*form);
}

void TMainForm::FileSaveAsExecute() {
  if (TFileForm *form = ActiveFileForm())
    form->SaveAs();
}

void TMainForm::FileExitExecute() { close(); }

void TMainForm::FileCloseExecute() {
  if (TMdiChild *child = ActiveChild())
    child->CloseWindow();
}

bool TMainForm::FileCloseAllExecute() {
  // Every document is asked first; one Cancel keeps everything open.
  for (TFileForm *form : fileForms_)
    if (!form->QuerySave())
      return false;
  for (TFileForm *form : QList<TFileForm *>(fileForms_))
    form->CloseWithoutQuestion();
  return true;
}

void TMainForm::FileSaveAllExecute() {
  for (TFileForm *form : QList<TFileForm *>(fileForms_))
    if (form->Modified() && !SaveFileForm(*form))
      return;
}

void TMainForm::ClearHistoryClick() { history_ = RecentFiles(); }

void TMainForm::iImportClick() {
  FileDialogRequest request;
  request.title = GetLangText(texts::dialog::UfgImportTitle);
  request.filter = GetLangText(texts::message::UfgFilter) + "|*.ufg|" +
                   GetLangText(texts::message::AnyFileFilter) + "|*.*";
  request.folder = importDir_;
  const auto chosen = prompter_.OpenFile(request);
  if (!chosen)
    return;
  const QString path = QDir::toNativeSeparators(*chosen);
  importDir_ = FolderOf(path);

  SingleVehicleImport result = ImportSingleVehicleFiles(path);
  // The new document is untitled and modified, and stays out of the history.
  if (result.document)
    NewFileWindow(QString())->TakeContents(*result.document);
  if (result.failure != ImportFailure::None)
    ReportFileErrors({ImportFailurePattern(result.failure)});
  for (const ImportWarning warning : result.warnings)
    if (const int text = ImportWarningText(warning))
      prompter_.Message(PromptIcon::Warning, PromptButtons::Ok,
                        GetLangText(texts::message::WarningCaption), GetLangText(text));
}

void TMainForm::iLanguageClick() { language_.ChooseLanguage(); }

void TMainForm::iAboutClick() {
  prompter_.Message(
      PromptIcon::Information, PromptButtons::Ok, GetLangText(texts::dialog::AboutCaption),
      Title() + "\n\n" + FormatLangText(GetLangText(texts::dialog::About), Author, BuildDate));
}

void TMainForm::mFileClick() {
  for (int i = 0; i < HistorySize; ++i) {
    QAction *action = historyItems_[i];
    const QString &path = history_[i];
    action->setVisible(!path.isEmpty());
    action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(path).replace("&", "&&")));
  }
  iClearHistory->setEnabled(std::any_of(history_.Entries().begin(), history_.Entries().end(),
                                        [](const QString &path) { return !path.isEmpty(); }));
  UpdateStatus();
}

void TMainForm::HistoryClick(int index) {
  const QString path = history_[index];
  if (path.isEmpty())
    return;
  if (QFileInfo(path).isFile()) {
    OpenDocument(path);
    return;
  }
  history_.Remove(index);
  ReportFileErrors({path}, {ReadOpenProblem(path)});
}

void TMainForm::mWindowClick() {
  qDeleteAll(windowItems_);
  windowItems_.clear();
  QList<QMdiSubWindow *> windows = mdiArea_->subWindowList();
  windows.removeIf([](const QMdiSubWindow *sub) { return !IsOpen(sub); });
  const QStringList names = WindowListNames(windows);
  QMdiSubWindow *current = mdiArea_->currentSubWindow();
  for (qsizetype i = 0; i < windows.size(); ++i) {
    QMdiSubWindow *sub = windows[i];
    if (windowItems_.isEmpty())
      windowItems_.append(mWindow->addSeparator());
    QAction *action = mWindow->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QString(names[i]).replace("&", "&&")));
    action->setCheckable(true);
    action->setChecked(sub == current);
    connect(action, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) {
        if (sub->isMinimized())
          sub->showNormal();
        mdiArea_->setActiveSubWindow(sub);
      }
    });
    windowItems_.append(action);
  }
}

QString TMainForm::DocumentName(const TFileForm &form) const {
  QStringList paths;
  for (const TFileForm *file : fileForms_)
    paths << file->FileName();
  const auto index = fileForms_.indexOf(const_cast<TFileForm *>(&form));
  return index >= 0 ? DocumentNames(paths)[index] : QFileInfo(form.FileName()).fileName();
}

QStringList TMainForm::WindowListNames(const QList<QMdiSubWindow *> &windows) const {
  QStringList names;
  for (const QMdiSubWindow *sub : windows) {
    const auto *child = qobject_cast<const TMdiChild *>(sub->widget());
    QString name = sub->windowTitle();
    if (!child) {
      names << name;
      continue;
    }
    switch (child->Tag()) {
    case VehicleFormTag:
      // An editor shows its vehicle's name alone: its fleet window's title
      // ("[document] - fleet") goes before it.
      for (const TFileForm *file : fileForms_)
        for (const TFleetForm *fleet : file->FleetForms())
          if (fleet->VehicleForms().contains(static_cast<const TVehicleForm *>(child)))
            name = fleet->Caption(DocumentName(*file)) + QStringLiteral(" - ") + name;
      break;
    case FleetFormTag: {
      const auto *fleet = static_cast<const TFleetForm *>(child);
      name = fleet->Caption(DocumentName(fleet->FileForm()));
      break;
    }
    default: {
      const auto *file = static_cast<const TFileForm *>(child);
      name = file->Caption(DocumentName(*file));
    }
    }
    names << name;
  }
  return NumberRepeatedNames(names);
}

void TMainForm::TileClick() {
  QList<QMdiSubWindow *> windows;
  for (QMdiSubWindow *sub : mdiArea_->subWindowList())
    if (!sub->isMinimized() && !sub->isHidden())
      windows.append(sub);
  // The work space's own tiling would widen the whole main window, off the
  // screen, until every window had its smallest size in its cell. Here a
  // window that cannot be as small as its cell keeps its smallest size,
  // within the work space as far as it fits, and the main window stays.
  const QRect area = mdiArea_->viewport()->rect();
  const QList<QRect> cells = TileCells(area, int(windows.size()));
  for (qsizetype i = 0; i < windows.size(); ++i) {
    windows[i]->showNormal();
    windows[i]->setGeometry(cells[i]);
    const QSize size = windows[i]->size();
    windows[i]->move(std::max(0, std::min(cells[i].left(), area.width() - size.width())),
                     std::max(0, std::min(cells[i].top(), area.height() - size.height())));
  }
}

void TMainForm::CascadeClick() {
  // In their stacking order with the current window last, each one title bar
  // lower and further right than the one before and raised above it: the
  // left edge and the title bar of every window stay in sight, and the
  // current window is on top.
  QList<QMdiSubWindow *> windows = mdiArea_->subWindowList(QMdiArea::StackingOrder);
  windows.removeIf([](const QMdiSubWindow *sub) { return !IsOpen(sub) || sub->isMinimized(); });
  QMdiSubWindow *current = mdiArea_->currentSubWindow();
  if (windows.removeOne(current))
    windows.append(current);
  const QRect area = mdiArea_->viewport()->rect();
  QPoint at(0, 0);
  for (QMdiSubWindow *sub : windows) {
    if (sub->isMaximized())
      sub->showNormal();
    const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    // A column that reaches the bottom goes on at the top, still further right.
    if (at.y() + step > area.height())
      at.setY(0);
    if (at.x() + step > area.width())
      at.setX(0);
    const QSize size = sub->size().boundedTo(area.size() - QSize(at.x(), at.y()));
    sub->setGeometry(QRect(at, size.expandedTo(sub->minimumSizeHint())));
    sub->raise();
    at += QPoint(step, step);
  }
  if (current)
    mdiArea_->setActiveSubWindow(current);
}

void TMainForm::MinimizeAllClick() {
  for (QMdiSubWindow *sub : mdiArea_->subWindowList())
    sub->showMinimized();
}

void TMainForm::ArrangeClick() {
  // Minimized windows in rows along the bottom edge, left to right.
  const QRect area = mdiArea_->viewport()->rect();
  int x = 0;
  int rowBottom = area.height();
  for (QMdiSubWindow *sub : mdiArea_->subWindowList()) {
    if (!sub->isMinimized())
      continue;
    const QSize size = sub->size();
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      rowBottom -= size.height();
    }
    sub->move(x, rowBottom - size.height());
    x += size.width();
  }
}

void TMainForm::DropFiles(const QList<QUrl> &urls) {
  QStringList paths;
  QStringList refused;
  for (const QUrl &url : urls) {
    if (!url.isLocalFile())
      continue;
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    if (!IsDocumentPath(path) || QFileInfo(path).isDir())
      continue;
    // A name of bytes that are not UTF-8 reads as other text, the name of
    // another file.
    QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    const bool utf8 = bytes == url.path(QUrl::FullyDecoded).toUtf8();
    // A drive's path is written after a slash in a URL (/C:/...), which is
    // not part of the file's name.
    if (!path.startsWith(QDir::separator()) && bytes.startsWith('/'))
      bytes.remove(0, 1);
    if (!utf8)
      refused << ShownName(bytes);
    else
      paths << path;
  }
  OpenDocuments(paths, refused);
}

void TMainForm::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (shown_)
    return;
  shown_ = true;
  framePending_ = placementRestored_;
  QMetaObject::invokeMethod(this, &TMainForm::KeepFrameOnScreen, Qt::QueuedConnection);
  // The copies a run that did not end cleanly left are offered first: a
  // document of the command line that one restores opens as that one.
  QMetaObject::invokeMethod(
      this, [this] { recovery_->OfferLeftCopies(); }, Qt::QueuedConnection);
  if (!startupDocuments_.isEmpty() || !refusedNames_.isEmpty())
    QMetaObject::invokeMethod(
        this, [this] { OpenDocuments(startupDocuments_, refusedNames_); }, Qt::QueuedConnection);
}

void TMainForm::moveEvent(QMoveEvent *event) {
  QMainWindow::moveEvent(event);
  KeepFrameOnScreen();
}

void TMainForm::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  // A window manager frames a new window before it activates it.
  if (event->type() == QEvent::ActivationChange)
    KeepFrameOnScreen();
}

void TMainForm::closeEvent(QCloseEvent *event) {
  if (FileCloseAllExecute())
    event->accept();
  else
    event->ignore();
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event) {
  DropFiles(event->mimeData()->urls());
  event->acceptProposedAction();
}

} // namespace kwy
