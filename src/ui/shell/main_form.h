#pragma once

#include "core/lang/language.h"
#include "core/platform/file_status.h"
#include "core/prompt/prompter.h"
#include "core/settings/recent_files.h"
#include "ui/common/document_shell.h"
#include "ui/common/import_destination.h"
#include "ui/common/window_context.h"
#include "ui/instance/editor_handover.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QUrl;

namespace kwy {

class DocumentRecovery;
class PointerReadout;
class TFileForm;
class TMdiChild;
class TMoveForm;
class TSteamForm;
class ToolPanel;

// The frame of the program: the menu bar, the MDI work space with every
// document window, the tool and colour panel on the right edge and a status
// bar. It owns the list of open file windows, the language texts, the
// recent-document history and the settings kept between runs. Its windows see
// it only through the WindowContext it hands them: the document windows ask
// it through DocumentShell, the import dialog inserts through
// ImportDestination.
class TMainForm : public QMainWindow, public DocumentShell, public ImportDestination {
  Q_OBJECT

public:
  // Builds the window, reads the settings, loads the language and restores
  // the placement. When no language file can be loaded it has told the user,
  // and TerminationRequested() is true.
  explicit TMainForm(Prompter &prompter, QWidget *parent = nullptr);
  // Writes the settings.
  ~TMainForm() override;

  Prompter &Prompts() const { return prompter_; }
  Language &Lang() { return language_; }
  QString GetLangText(int number, LangEntry entry = LangEntry::Keep) {
    return language_.GetLangText(number, entry);
  }
  bool TerminationRequested() const { return language_.TerminationRequested(); }
  static QString Title();
  QMdiArea *MdiArea() const { return mdiArea_; }
  // The tool and colour panel on the right edge, with the editing state all
  // vehicle editors share.
  kwy::ToolPanel &Panel() const { return *panel_; }
  // What the windows are given in place of this window.
  const WindowContext &Context() const { return *context_; }
  // The recovery copies of the documents and the restore at the start.
  DocumentRecovery &Recovery() const { return *recovery_; }

  // Makes the move and then the steam dialog of the editors, hidden, once at
  // start-up after the import dialog: each takes its texts for good as it is
  // made (the steam dialog the Close caption the move dialog only reads).
  void CreateEditorDialogs();
  // Null until they are made.
  TMoveForm *MoveForm() const { return editorDialogs_.move; }
  TSteamForm *SteamForm() const { return editorDialogs_.steam; }

  // The documents opened when the window is first shown (the command line),
  // and the names given there that are not opened (EditorCommandLine).
  void SetStartupDocuments(const QStringList &paths, const QStringList &refusedNames = {}) {
    startupDocuments_ = paths;
    refusedNames_ = refusedNames;
  }
  // Opens each document as Open does, in order, and then tells the user of
  // each name that could not be opened under the name it was given.
  void OpenDocuments(const QStringList &paths, const QStringList &refusedNames = {});
  // The documents a later start of the editor handed over: opened as
  // OpenDocuments does once no modal box or dialog is up, and the window
  // comes to the front.
  void TakeHandedDocuments(const HandedDocuments &documents);

  const QList<TFileForm *> &FileForms() const { return fileForms_; }
  // The active MDI child (the current one of the work space), or null.
  TMdiChild *ActiveChild() const;
  // The file window the active child belongs to, or null.
  TFileForm *ActiveFileForm() const;

  // Brings the window of the file `path` leads to (through any link or
  // spelling) to the front, or opens the document in a new file window; a
  // loaded path enters the history.
  void OpenDocument(const QString &path);
  // A new file window for `path`, or for a new untitled document when `path`
  // is empty.
  TFileForm *NewFileWindow(const QString &path);
  const RecentFiles &History() const { return history_; }
  void UpdateStatus();

  // What the document windows ask (DocumentShell).
  QMdiSubWindow *AddChild(TMdiChild *child) override;
  void RemoveFileForm(TFileForm *form) override;
  int NextUntitledNumber() override { return untitledCounter_++; }
  QString DocumentName(const TFileForm &form) const override;
  void ReportFileErrors(const QStringList &paths, FileStatus first = {}) override;
  bool SaveFileForm(TFileForm &form) override;
  FileDialogRequest DocumentFileDialog(int title) override;
  void RememberDocumentFolder(const QString &path) override;
  bool CloseOtherWindowOf(const TFileForm &form, const QString &path) override;
  void AddToHistory(const QString &path) override;
  void ShowImportDialog() override;
  void ShowPointerInfo(const QString &text, PointerChange change) override;
  void ShowStatusMessage(const QString &text) override;
  ListPictures ListPictureSize() const override { return listPictures_; }
  // Options, List Pictures: every file and fleet window follows.
  void SetListPictures(ListPictures size);

  // Where the import dialog inserts (ImportDestination).
  void InsertImportedVehicle(std::unique_ptr<TVehicle> vehicle) override;

  // The last document folder: where the save and open dialogs start.
  QString DocumentFolder() const { return documentFolder_; }
  QString ImportDir() const { return importDir_; }
  void SetImportDir(const QString &folder) { importDir_ = folder; }

  // Menu commands.
  void FileNewExecute();
  void FileOpenExecute();
  void FileSaveExecute();
  void FileSaveAsExecute();
  void FileExitExecute();
  // Closes the active window as its close button does.
  void FileCloseExecute();
  // Closes every document, after asking for each modified one; one Cancel
  // keeps them all.
  bool FileCloseAllExecute();
  // Saves every modified document, through Save As where it has no name yet;
  // stops at the first that is not saved.
  void FileSaveAllExecute();
  void ClearHistoryClick();
  void iImportClick();
  void iLanguageClick();
  void iAboutClick();
  void HistoryClick(int index);
  void TileClick();
  void CascadeClick();
  void MinimizeAllClick();
  void ArrangeClick();
  // Opens every dropped ".kwy" file.
  void DropFiles(const QList<QUrl> &urls);

protected:
  void showEvent(QShowEvent *event) override;
  void moveEvent(QMoveEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  void CreateMenus();
  void CreateCodePageMenu();
  void CreateListPicturesMenu();
  void CheckCurrentCodePage();
  void ReadSettings();
  void WriteSettings();
  // Once the window has its frame: a restored window whose frame reaches
  // past the edge of its screen comes back within it, once.
  void KeepFrameOnScreen();
  void LanguageLoaded();
  void ActiveFormChanged();
  // Asks the active document's window, soon, whether another program
  // changed its files (TFileForm::CheckDisk).
  void CheckActiveDocumentOnDisk();
  void MergeChildMenus(const QList<QMenu *> &menus);
  void mFileClick();
  void mWindowClick();
  // The Window menu's names of the open windows, told apart: each names its
  // document as DocumentName does, an editor's title follows its fleet
  // window's, and a name that still repeats an earlier one gets a number.
  QStringList WindowListNames(const QList<QMdiSubWindow *> &windows) const;
  QString DocumentFilter();
  // Before `form` is saved as `path`: another window that holds the file
  // there closes, once the user agrees and it may; false when it stays.

  Prompter &prompter_;
  Language language_;
  QMdiArea *mdiArea_ = nullptr;
  kwy::ToolPanel *panel_ = nullptr;
  QLabel *statusText_ = nullptr;
  kwy::PointerReadout *pointerText_ = nullptr;

  QMenu *mFile = nullptr;
  QMenu *mOptions = nullptr;
  QMenu *mCodePage = nullptr;
  QMenu *mListPictures = nullptr;
  QMenu *mWindow = nullptr;
  QMenu *mHelp = nullptr;
  QAction *iNew = nullptr;
  QAction *iOpen = nullptr;
  QAction *iSave = nullptr;
  QAction *iSaveAs = nullptr;
  QAction *iImport = nullptr;
  QAction *iSaveAll = nullptr;
  QAction *iClose = nullptr;
  QAction *iCloseAll = nullptr;
  QAction *iClearHistory = nullptr;
  QAction *iExit = nullptr;
  QAction *iLanguage = nullptr;
  QAction *iPixelGrid = nullptr;
  QAction *iPicturesOff = nullptr;
  QAction *iPicturesSmall = nullptr;
  QAction *iPicturesLarge = nullptr;
  QAction *iTile = nullptr;
  QAction *iCascade = nullptr;
  QAction *iMinimize = nullptr;
  QAction *iArrange = nullptr;
  QAction *iAbout = nullptr;
  QList<QAction *> historyItems_;
  QList<QAction *> windowItems_;
  // The Edit menu of the active child while it is shown in the menu bar; the
  // child owns it and may go first.
  QList<QPointer<QMenu>> mergedMenus_;

  QList<TFileForm *> fileForms_;
  RecentFiles history_;
  QString documentFolder_;
  QString importDir_;
  std::optional<int> memoryBudgetMiB_; // kept as the settings had it
  std::optional<int> codePage_;        // the user's choice; unset follows the system
  ListPictures listPictures_ = DefaultListPictures;
  int untitledCounter_ = 1;
  QStringList startupDocuments_;
  QStringList refusedNames_;
  EditorDialogs editorDialogs_;
  // Made once the tool panel is.
  std::optional<WindowContext> context_;
  std::unique_ptr<DocumentRecovery> recovery_;
  bool shown_ = false;
  bool placementRestored_ = false; // from the settings, not the designed one
  bool framePending_ = false;      // restored, and its frame not yet fitted
};

} // namespace kwy
