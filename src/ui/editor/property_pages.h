#pragma once

#include "core/files/zoom_layer_switch.h"
#include "core/model/vehicle.h"
#include "core/properties/steam_points.h"
#include "ui/common/lang_lookup.h"
#include "ui/dialogs/edited_vehicle.h"

#include <QObject>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kwy {

class Prompter;

// What the property pages need of their editor window besides the vehicle.
class PropertyEditor : public virtual EditedVehicle {
public:
  virtual void ArrangeViews() = 0;
  // The display variants follow the flags (a variant that no longer applies
  // falls back to normal).
  virtual void UpdateDisplayChoices() = 0;
  virtual void UpdateCaption() = 0;
  // The zoom tabs follow the zoom layers present.
  virtual void UpdateLayerTabs() = 0;
  // Selects the layer's tab and shows the layer, as a click on the tab does
  // (which reloads the properties).
  virtual void ShowLayer(int layer) = 0;
  virtual void ClearUndo() = 0;
  // Info[0] changed: the fleet window's line of the vehicle follows.
  virtual void VehicleRenamed() = 0;
  // The name of the vehicle's zoom files without extension, from the
  // document's path and the positions of fleet and vehicle; empty when the
  // document has no file yet.
  virtual QString ZoomFileBase() const = 0;
};

// The property pages of an editor's bottom panel: the sizes (Size page), the
// single ended, motorized and zoom layer switches (General page), the display
// flags (Display page), and the five information strings of the info panel.
// They always show the layer the editor shows; every change goes into the
// vehicle at once and marks the document modified.
class PropertyPages : public QObject {
  Q_OBJECT

public:
  // Builds the controls into the three pages; the info edits belong to the
  // info panel and are only driven from here.
  PropertyPages(QWidget *sizeSheet, QWidget *generalSheet, QWidget *displaySheet,
                const std::array<QLineEdit *, InfoCount> &infoEdits, PropertyEditor &editor,
                const LangLookup &text, Prompter &prompter, QObject *parent = nullptr);

  // The captions of the check boxes and the widths of the size labels; the
  // labels' texts follow at the next LoadProperties.
  void ApplyLanguage();
  // Sets every control from the vehicle for the layer shown. Sizes outside
  // the limits of the up-downs (written by another program) are brought into
  // range here, which marks the document modified. The views are arranged
  // once, by ShowSizes.
  void LoadProperties();
  void UpdateFlagChoices();
  // Rebuilds the size labels from the up-downs and re-arranges the views.
  void ShowSizes();
  // The front height of the layer shown, as the move dialog leaves it.
  void SetFrontHeight(int height);

  // Change handlers; all do nothing while the program itself sets controls.
  void PropertiesClick();
  void cbZoomClick(int layer);
  // The value of an up-down takes effect (ud0MouseUp): the mouse or a step
  // key was released on it, the wheel turned it, or a typed value was
  // confirmed with Enter or by leaving the field. Only its own size changes,
  // and a new length is checked against the steam points; a refused value
  // leaves the old one in the field.
  void CommitSize(QSpinBox *upDown);
  void InfoChange();

  bool Guard() const { return guard_; }

  std::array<QSpinBox *, 4> UpDowns() const { return {ud0, ud1, ud2, ud3}; }

  QSpinBox *ud0 = nullptr; // length
  QSpinBox *ud1 = nullptr; // side height
  QSpinBox *ud2 = nullptr; // width
  QSpinBox *ud3 = nullptr; // front height
  QLabel *labLength = nullptr;
  QLabel *labHeightS = nullptr;
  QLabel *labWidth = nullptr;
  QLabel *labHeightF = nullptr;
  QCheckBox *cbSE = nullptr;
  QCheckBox *cbMotor = nullptr;
  QCheckBox *cbZoom2 = nullptr;
  QCheckBox *cbZoom4 = nullptr;
  QCheckBox *cbRev = nullptr;
  QCheckBox *cbLwx = nullptr;
  QCheckBox *cbExtraBack = nullptr;
  QCheckBox *cbExtraSide = nullptr;
  QCheckBox *cbDoorsRight = nullptr;
  QCheckBox *cbDoorsLeft = nullptr;
  std::array<QLineEdit *, InfoCount> Info{};

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildSizeSheet(QWidget *sheet);
  // The enabling and limits of the controls for the layer shown.
  void SetLayerControls();
  void BuildFlagSheet(QWidget *sheet, std::initializer_list<QCheckBox **> boxes,
                      std::initializer_list<const char *> names);
  // Tells or asks about a steam point in the way of a new length; true when
  // the length may go on (the point's area shortened).
  bool AskAboutSteam(SteamFit fit);
  void SetChecked(QCheckBox *box, bool checked);
  // Asks the zoom layer switch's question about `layer`; true on Yes.
  bool Confirm(ZoomQuestion question, int layer);
  void ShowFlags();

  PropertyEditor &editor_;
  LangLookup text_;
  Prompter &prompter_;
  // On while the program sets controls from the vehicle; on until the first
  // LoadProperties.
  bool guard_ = true;
  // On while a box about the steam points is open.
  bool asking_ = false;
};

} // namespace kwy
