#pragma once

#include "core/platform/file_status.h"
#include "core/prompt/prompter.h"
#include "core/settings/list_pictures.h"

#include <QString>
#include <QStringList>

class QMdiSubWindow;

namespace kwy {

class TFileForm;
class TMdiChild;

// What a new text of the pointer readout follows: a move of the mouse
// within a view, which comes far more often than a screen shows a new
// picture, or the mouse coming into another view or leaving one.
enum class PointerChange { WithinView, OtherView };

// What the document windows ask of the shell that holds them: a place in the
// work space, the file commands the shell keeps (the numbering of untitled
// documents, Save As, the boxes of failed files) and the import dialog.
class DocumentShell {
public:
  virtual ~DocumentShell() = default;

  // Adds a document window to the work space, shows it and makes it current.
  virtual QMdiSubWindow *AddChild(TMdiChild *child) = 0;
  // Called by a closing file window.
  virtual void RemoveFileForm(TFileForm *form) = 0;
  // The number of the next untitled document of this run: 1, 2, ...
  virtual int NextUntitledNumber() = 0;
  // The name by which the user tells the document apart from the others
  // open, as the Window menu shows it: its file name, with as much of its
  // folder as another of that name needs.
  virtual QString DocumentName(const TFileForm &form) const = 0;
  // One error box (the file error with the path, captioned as an error) per
  // path; the first gives the reason `first` after it.
  virtual void ReportFileErrors(const QStringList &paths, FileStatus first = {}) = 0;
  // Saves a file window's document, through Save As when it has no name yet.
  // True when it was written; false also when the user cancelled Save As.
  virtual bool SaveFileForm(TFileForm &form) = 0;
  // The file dialog of a document file, captioned with text `title`: the
  // document filter, starting in the folder of the document last opened,
  // saved or chosen.
  virtual FileDialogRequest DocumentFileDialog(int title) = 0;
  // The file dialogs of documents start in the folder of `path` from now on.
  virtual void RememberDocumentFolder(const QString &path) = 0;
  // Before a Save As onto `path`: another window that holds the same file,
  // told by its identity as Open tells it, would lose the work of whichever
  // saved first. Asks to close it (with its own save question); false when
  // the user declines and the Save As is not to go on.
  virtual bool CloseOtherWindowOf(const TFileForm &form, const QString &path) = 0;
  // `path` heads the history of recent documents (its folder remembered).
  virtual void AddToHistory(const QString &path) = 0;
  // Shows the game import dialog modally; it inserts into the active fleet
  // window.
  virtual void ShowImportDialog() = 0;
  // The status bar's readout of what lies under the mouse in an editor;
  // empty to clear it.
  virtual void ShowPointerInfo(const QString &text, PointerChange change) = 0;
  // The pictures the lists show (Options, List Pictures).
  virtual ListPictures ListPictureSize() const = 0;
  // A word in the status bar for the user, where a command refuses without a
  // box (a paste that cannot be made); it gives way to the next one.
  virtual void ShowStatusMessage(const QString &text) = 0;
};

} // namespace kwy
