#pragma once

#include "core/lists/document_history.h"
#include "core/model/fleet.h"
#include "core/settings/list_pictures.h"
#include "ui/common/mdi_child.h"
#include "ui/editor/editor_host.h"

#include <QList>

#include <memory>

class QAction;

namespace kwy {

class DocumentListBox;
class TFileForm;
class TVehicleForm;

// The window of one fleet of a document: its vehicles as a list, named by
// their first information string, and the vehicle commands. It belongs to
// the document's file window, whose history its changes of the lists join;
// every change marks that document modified. Closing it closes the editor
// windows of its vehicles first.
class TFleetForm : public TMdiChild, public EditorHost {
  Q_OBJECT

public:
  TFleetForm(TFileForm &owner, TFleet &fleet);
  ~TFleetForm() override;

  TFileForm &FileForm() const { return owner_; }
  TFleet &Fleet() const { return fleet_; }
  // The open editor windows of this fleet's vehicles. An editor is added when
  // this window opens it and removes itself (RemoveVehicleForm) as it closes.
  const QList<TVehicleForm *> &VehicleForms() const { return vehicleForms_; }
  void RemoveVehicleForm(TVehicleForm *form);

  // "[document] - fleet".
  void UpdateCaption();
  // The caption with the document named `name`.
  QString Caption(const QString &name) const;
  void FillVehicleBox();
  // After a change of the document's lists: the caption, the lines and the
  // editors follow the fleet. An editor whose vehicle left it goes to the
  // open window of the vehicle's new fleet, or closes.
  void FollowFleet();
  // Takes an editor whose vehicle came into this fleet.
  void AdoptEditor(TVehicleForm &editor);
  // Shows a vehicle's changed first information string in its line.
  void UpdateVehicleLine(const TVehicle &vehicle);
  // The pictures of the list: each vehicle's left side view, or none.
  void SetListPictures(ListPictures size);
  // Shows a vehicle's picture as it is drawn now.
  void UpdateVehiclePicture(const TVehicle &vehicle);
  // Marks the document modified; every change to the fleet and its vehicles
  // that no history takes back goes through here.
  void MarkModified();

  // A new vehicle named `name` before line `index` (-1: at the end). The
  // result is its line, or -1 when the fleet already holds sixteen vehicles.
  int NewVehicle(int index, const QString &name);
  // The same for an existing vehicle, which the fleet then owns; on -1
  // `vehicle` stays with the caller. Each is one step of the history, named
  // by `command`.
  int InsertVehicle(int index, std::unique_ptr<TVehicle> &vehicle,
                    ListCommand command = ListCommand::PasteVehicle);
  void DeleteVehicle(int index, ListCommand command = ListCommand::DeleteVehicle);
  int SelectedVehicle() const;

  void ApplyLanguage(LanguageApply when) override;
  TFileForm *OwnerFileForm() override { return &owner_; }

  // What the editors of this fleet's vehicles report and ask.
  void EditorChangedDocument() override { MarkModified(); }
  void EditorPixelsChanged() override;
  void VehicleRenamed(const TVehicle &vehicle) override { UpdateVehicleLine(vehicle); }
  void VehiclePictureChanged(const TVehicle &vehicle) override;
  QString DocumentPath() const override;
  int FleetPosition() const override;
  int VehiclePosition(const TVehicle &vehicle) const override;
  // An editor that closes with pixels not as saved leaves the document
  // modified: its history, which could take them back, goes with it.
  void EditorClosed(TVehicleForm &editor) override;
  TFileForm *HostFileForm() override { return &owner_; }

  // Command handlers.
  void VehicleBoxDblClick();
  void FleetPopupMenuPopup();
  void pNewClick();
  void pCutClick();
  void pCopyClick();
  void pPasteClick();
  void pDeleteClick();
  void pImportClick();
  void pMoveUpClick();
  void pMoveDownClick();
  void pTrainClick();
  void iUndoClick();
  void iRedoClick();
  // A line dropped from this list or from another fleet window of the
  // document moves its vehicle here; one from a fleet window of another
  // document puts a copy of its vehicle here.
  void VehicleBoxLineDropped(DocumentListBox *source, int line, int before);

  DocumentListBox *VehicleBox = nullptr;
  QMenu *FleetPopupMenu = nullptr;
  QAction *pEdit = nullptr;
  QAction *pNew = nullptr;
  QAction *pCut = nullptr;
  QAction *pCopy = nullptr;
  QAction *pPaste = nullptr;
  QAction *pDelete = nullptr;
  QAction *pImport = nullptr;
  QAction *pMoveUp = nullptr;
  QAction *pMoveDown = nullptr;
  QAction *pTrain = nullptr;
  QAction *iUndo = nullptr;
  QAction *iRedo = nullptr;

  QSize sizeHint() const override;

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  TVehicleForm *VehicleFormOf(const TVehicle *vehicle) const;
  // The fleet window of the document whose list `box` is, or null.
  TFleetForm *FleetFormOfList(const DocumentListBox *box) const;
  // The fleet window of any document whose list `box` is, or null.
  static TFleetForm *VehicleListWindow(const DocumentListBox *box);
  // A copy of vehicle `line` of `from`'s fleet before line `before`.
  void CopyVehicleHere(const TFleetForm &from, int line, int before);
  void MoveSelectedVehicle(int lines);
  // Moves line `line` of `from`'s fleet before line `before` of this one.
  void MoveVehicleHere(const TFleetForm &from, int line, int before);

  TFileForm &owner_;
  TFleet &fleet_;
  QList<TVehicleForm *> vehicleForms_;
  ListPictures pictures_ = ListPictures::Off;
};

} // namespace kwy
