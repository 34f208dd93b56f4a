#pragma once

#include "core/import/catalogue.h"
#include "core/import/game_installation.h"
#include "core/import/game_registry.h"
#include "core/import/game_texts.h"
#include "ui/common/window_context.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kwy {

class ElidedLabel;
class ImportRowsModel;
class ImportStatusLine;
class TVehicle;

// The import dialog: copies vehicles out of an installed copy of the game
// into the active fleet window. It lists the installations (registry and
// Browse), the sets of a chosen category from the game's catalogue, and the
// vehicles of a chosen set with thumbnails, their information strings and
// the zoom graphics on offer (standard from the game's archives, alternative
// from its zoom2 folder). Made once after the main window and hidden; the
// fleet window's Import command shows it modally. Its lists and choices stay
// between showings. Nothing in an installation is ever written.
class TImportForm : public QDialog {
  Q_OBJECT

public:
  // Takes its texts once, consuming most of them. A child of the context's
  // frame, inserting into its import destination.
  explicit TImportForm(const WindowContext &context);
  ~TImportForm() override;

  // Where the installations of the first showing come from; the registry
  // (under Wine: the Wine prefix's registry file) unless a test says otherwise.
  std::function<std::vector<RegistryValue>()> RegistrySource = GameRegistryValues;

  // The installation folder selected in InstallBox, or empty. The box shows
  // each as the game's user knows it (C:\Games\KOLP\ under Wine), its
  // folder on this system in the tooltip.
  QString InstallationFolder() const;
  const GameTexts &Texts() const { return gameTexts_; }
  const QString &GameTextFile() const { return gameTextFile_; }
  const std::vector<GameSet> &Sets() const { return sets_; }
  const std::vector<std::unique_ptr<TVehicle>> &SetVehicles() const { return setVehicles_; }
  int LoadedSet() const { return loadedSet_; }
  // Selected rows of the two lists, -1 for none.
  int SelectedSet() const;
  int SelectedVehicle() const;
  void SelectSet(int row);
  void SelectVehicle(int row);

  void FindInstallations();
  bool BrowseInstallation();
  void InstallBoxChange();
  void LoadGameTexts();
  void CatBoxChange();
  void LoadSets();
  void SetListClick();
  void LoadSetVehicles();
  void LoadStandardZoom(int layer);
  void ClearSets();
  void UpdateVehicleInfo();
  void InsertBtnClick();

  // The row drawing of the two lists.
  void SetListDrawItem(QPainter &painter, int row, const QRect &rect, bool selected) const;
  void VehicleBoxDrawItem(QPainter &painter, int row, const QRect &rect, bool selected,
                          bool focused) const;

  QLabel *Label1 = nullptr;
  QComboBox *InstallBox = nullptr;
  QPushButton *BrowseBtn = nullptr;
  QLabel *Label2 = nullptr;
  QComboBox *CatBox = nullptr;
  QLabel *Label3 = nullptr;
  QLabel *Label4 = nullptr;
  QListView *SetList = nullptr;
  QLabel *Label5 = nullptr;
  QListView *VehicleBox = nullptr;
  // Information strings longer than their line end in an ellipsis; the
  // whole string is the tooltip.
  ElidedLabel *Info[5] = {};
  QLabel *LabZ2 = nullptr;
  QLabel *LabZ4 = nullptr;
  QWidget *Panel2 = nullptr;
  QRadioButton *rbStandard2 = nullptr;
  QRadioButton *rbAlter2 = nullptr;
  QWidget *Panel4 = nullptr;
  QRadioButton *rbStandard4 = nullptr;
  QRadioButton *rbAlter4 = nullptr;
  QLabel *MotLabel = nullptr;
  QLabel *ImageBD = nullptr;
  QLabel *ImageSD = nullptr;
  ImportStatusLine *Status = nullptr;
  QFrame *Bevel1 = nullptr;
  QPushButton *InsertBtn = nullptr;
  QPushButton *CloseBtn = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ApplyImportTexts();
  // Item `item` of InstallBox (its count: a new one) shows `installation`.
  void SetInstallationItem(int item, const ListedInstallation &installation);
  // The text table the selected installation's kolp.ini names (kolp.lnv
  // without an entry, with the warning, or when the named file is missing)
  // becomes GameTextFile. False, with the box, when kolp.ini cannot be read.
  bool ReadLanguageEntry();
  void CreateControls();
  void ShowFileError(const QString &path);
  void ShowStatus(int text, int set = -1);
  void ClearStatus();
  void PlaceZoomChoice(QRadioButton *standard, QRadioButton *alternative, bool standardShown,
                       bool alternativeShown);

  const WindowContext context_;
  ImportRowsModel *setRows_ = nullptr;
  ImportRowsModel *vehicleRows_ = nullptr;
  bool browsedEntry_ = false;
  bool initialized_ = false;
  QString gameTextFile_;
  GameTexts gameTexts_;
  std::vector<GameSet> sets_;
  std::vector<std::unique_ptr<TVehicle>> setVehicles_;
  int loadedSet_ = -2;
  bool filling_ = false; // rows are being replaced by code: no click handlers
};

} // namespace kwy
