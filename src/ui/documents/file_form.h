#pragma once

#include "core/files/disk_state.h"
#include "core/lists/document_history.h"
#include "core/lists/list_commands.h"
#include "core/model/document.h"
#include "core/platform/file_replace.h"
#include "core/settings/list_pictures.h"
#include "ui/common/mdi_child.h"
#include "ui/preview/train_host.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPlainTextEdit;

namespace kwy {

class DocumentListBox;
struct FileOutcome;
class TFleetForm;
class TTrainForm;

// The window of one open document: its fleets as a list, its information
// text, the fleet commands, and the document's modified state in the
// caption. It owns the document and the history of its lists, which its
// fleet windows share; closing it asks to save a modified one and closes the
// document's fleet windows (and their editors) and train previews first.
class TFileForm : public TMdiChild, public TrainHost {
  Q_OBJECT

public:
  TFileForm(const WindowContext &context, int tag);
  ~TFileForm() override;

  TDocument &Document() { return doc_; }
  const TDocument &Document() const { return doc_; }
  const QString &FileName() const { return doc_.FileName; }
  bool Modified() const { return doc_.Modified; }
  const QList<TFleetForm *> &FleetForms() const { return fleetForms_; }
  const QList<TTrainForm *> &TrainForms() const { return trainForms_; }

  // An empty path makes the document untitled (the untitled stem, a two-digit number
  // of the run, ".kwy") with the information text of a new document; any
  // other path names it.
  void SetFileName(const QString &path);
  void UpdateCaption();
  // The caption for the document named `name`: the name, then the read-only
  // mark while its file is one a save would ask about, and " *" while the
  // document is modified. The window's own is for its file name.
  QString Caption(const QString &name) const;
  // Does nothing while the document is loading. True: a change that no
  // history takes back (the information text, an editor's sizes and texts),
  // so the document stays modified until it is saved. False: the document
  // as it is now is its file's, as after a save. The caption ends in " *"
  // while the document is modified.
  void SetModified(bool value);
  // The document is modified unless it is as last saved or read: no change
  // but those its histories took back (the lists', the open editors'
  // pixels). Every step of a history ends here.
  void UpdateModified();
  // Whether the window may close: a modified document is offered for saving
  // first (Yes saves, No discards, Cancel keeps the window).
  bool QuerySave();

  // Takes the information text and the fleets of a document made elsewhere
  // (an import) into this window's document, which becomes modified; the
  // fleets come in as one step of the history.
  void TakeContents(TDocument &source);
  // Takes a document restored from its recovery copy whole, as the document
  // of this window, which has its name: its text, fleets, named state and
  // zoom files; it is modified, with no step in the history.
  void TakeRecovered(TDocument &source);
  // The information text as the window shows it; the document learns it
  // when it is saved.
  QString InfoText() const;
  // Reads the document named by FileName. A failed read is reported and
  // closes the window; the result says whether the document loaded.
  bool Load();
  // Writes the document under FileName and reports what failed.
  bool Save();
  // Save As, decided here alone; the Save As command and Save of an untitled
  // document only call it. In order:
  //  1. the new name is asked through the file dialog (Cancel ends it:
  //     false), and the dialogs start in its folder from then on;
  //  2. the document is written under it with all its zoom files
  //     (SaveDocumentAs), leaving those of the old name; a read-only file
  //     there is replaced only once the user agrees;
  //  3. once its file is written the document has the new name: the captions
  //     of its windows show it;
  //  4. what failed is reported; a file that cannot be written there leaves
  //     the old name, and the box names the chosen file;
  //  5. a document that took the new name puts it at the head of the history.
  // True when the document was written.
  bool SaveAs();
  // Closes the window without the save question (asked already).
  void CloseWithoutQuestion();

  // Changes on disk. When another program has changed the document's file
  // or one of its zoom files since this window read or wrote them, the user
  // chooses: reload the document from the disk, losing the changes here, or
  // keep this version, which the next save writes over the files on disk
  // (KeepOwnVersion). Asked when one of the document's windows is activated;
  // a save asks first, with Cancel too (SaveAs as well when it writes the
  // document's own file), so that no save writes over a newer file without
  // the question.
  void CheckDisk();
  // Reads the document again from its file, as it is on disk now, in place
  // of this version: its fleet windows and their editors close and the
  // history of its lists goes. A file that cannot be read is reported and
  // this version stays. True when the document was read.
  bool Reload();

  // A new empty fleet before line `index` (-1: at the end). The result is its
  // line, or -1 when the document already holds its ten fleets.
  int InsertFleet(int index, const QString &name);
  // The same for a whole fleet; on -1 `fleet` stays with the caller. Each is
  // a step of the history named by `command`.
  int InsertFleet(int index, std::unique_ptr<TFleet> &fleet,
                  ListCommand command = ListCommand::PasteFleet);
  void DeleteFleet(int index, ListCommand command = ListCommand::DeleteFleet);
  void FillFleetBox();
  // The pictures of this window's list and its fleet windows' (Options, List
  // Pictures): each fleet as the beginning of its train.
  void SetListPictures(ListPictures size);
  ListPictures ListPictureSize() const { return pictures_; }
  // A vehicle of the document was drawn in, after the stroke: its pictures
  // follow, in the lists and in the train previews.
  void VehiclePictureChanged(const TVehicle &vehicle);
  // Brings the train preview of `fleet` to the front, or opens one.
  void ShowTrainPreview(const TFleet &fleet);

  // What the train previews of the document ask.
  QString FleetTitle(const TFleet &fleet) const override;
  QString DocumentPath() const override { return doc_.FileName; }
  TFileForm *HostFileForm() override { return this; }
  void TrainClosed(TTrainForm &form) override { trainForms_.removeOne(&form); }
  int SelectedFleet() const;

  // Every change of the document's lists, here and in its fleet windows: a
  // command that was done becomes one step of the history, named by
  // `command`, the windows follow the lists and the document is modified.
  // The result says whether it was done.
  bool Record(ListEdit &edit, ListCommand command);
  const DocumentHistory &History() const { return history_; }
  // The fleet list, the fleet windows and their editors follow the lists: a
  // window whose fleet left the document closes, an editor whose vehicle
  // left closes or, when the vehicle went to another fleet with an open
  // window, moves to that window.
  void FollowLists();
  // The open window of a fleet of the document, or null.
  TFleetForm *FleetFormOf(const TFleet *fleet) const;
  // The open window of the fleet that holds `vehicle`, or null.
  TFleetForm *FleetFormHolding(const TVehicle *vehicle) const;

  void ApplyLanguage(LanguageApply when) override;
  TFileForm *OwnerFileForm() override { return this; }
  // Called by a closing fleet window.
  void RemoveFleetForm(TFleetForm *form);

  // Command handlers.
  void FleetBoxDblClick();
  void FilePopupMenuPopup();
  void pNewClick();
  void pRenameClick();
  void pCutClick();
  void pCopyClick();
  void pPasteClick();
  void pDeleteClick();
  void pMoveUpClick();
  void pMoveDownClick();
  void pTrainClick();
  // Undo and Redo of the document's lists, also in its fleet windows.
  void iUndoClick();
  void iRedoClick();
  // A line of this list moves its fleet; one of another document's file
  // window puts a copy of that fleet here.
  void FleetBoxLineDropped(DocumentListBox *source, int line, int before);

  DocumentListBox *FleetBox = nullptr;
  QLabel *Label1 = nullptr;
  QPlainTextEdit *InfoMemo = nullptr;
  QMenu *FilePopupMenu = nullptr;
  QAction *pEdit = nullptr;
  QAction *pNew = nullptr;
  QAction *pRename = nullptr;
  QAction *pCut = nullptr;
  QAction *pCopy = nullptr;
  QAction *pPaste = nullptr;
  QAction *pDelete = nullptr;
  QAction *pMoveUp = nullptr;
  QAction *pMoveDown = nullptr;
  QAction *pTrain = nullptr;
  QAction *iUndo = nullptr;
  QAction *iRedo = nullptr;

  QSize sizeHint() const override;

signals:
  // Every change of the document, also while it is modified already.
  void Changed();
  // The document was read from its file or written to it.
  void Stored();
  // The window closed, the document's changes saved or given up.
  void Closed();

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  // Moves the selected fleet one line up (-1) or down (1).
  void MoveSelectedFleet(int lines);
  // The file window of another document whose fleet list `box` is, or null.
  const TFileForm *OtherDocumentOfList(const DocumentListBox *box) const;
  // A copy of fleet `line` of `from` before line `before`.
  void CopyFleetHere(const TFileForm &from, int line, int before);
  // After a step taken back or made again (none: nothing to do): the
  // windows follow, the document is modified, and the line the step acted
  // on is selected, its fleet's or in the fleet's open window its vehicle's.
  void FollowStep(const ListStep *step);
  // The name dialog of New and Rename, captioned with text `caption`.
  std::optional<QString> AskFleetName(int caption, const QString &name);
  // Runs `save`; when a read-only file stops it, asks whether to replace the
  // file and, on Yes, runs it again allowed to.
  FileOutcome SaveAskingAboutReadOnly(const std::function<FileOutcome(ReadOnlyFiles)> &save);
  // Reports the failed paths of a save and shows the modified state.
  bool ShowSaveOutcome(const FileOutcome &outcome);
  // After a save or a load: the document as it is now is its file's.
  void MarkSavedState();
  void ReportUnreadZoomFiles(const FileOutcome &outcome);
  // The question before a save: true when the save may go on.
  bool CheckDiskBeforeSave();
  // Keeps this version over the changed files: they count as seen, and the
  // document as modified.
  void KeepOverDisk(const QStringList &changed);
  void SetInfoText(const QString &text);
  // Every window of the document that shows its name in its caption.
  void UpdateWindowCaptions();
  QString FileNameOnly() const;
  // Looks again whether the document's file is read-only, and shows it.
  void UpdateReadOnly();

  TDocument doc_;
  DocumentHistory history_;
  bool loading_ = false;
  bool questionAsked_ = false;
  // A change since the last save that no history can take back.
  bool changedForGood_ = false;
  // Whether the document's file, as last read or written, is read-only.
  bool readOnly_ = false;
  // The document's files as this window last read or wrote them.
  DiskState disk_;
  bool askingAboutDisk_ = false;
  ListPictures pictures_ = ListPictures::Off;
  QList<TFleetForm *> fleetForms_;
  QList<TTrainForm *> trainForms_;
};

} // namespace kwy
