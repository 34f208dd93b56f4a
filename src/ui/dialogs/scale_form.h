#pragma once

#include "core/scaling/layer_scaling.h"
#include "ui/common/lang_lookup.h"
#include "ui/dialogs/scale_editor.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kwy {

// The layers another layer of `vehicle` can be redrawn from: for a zoom
// layer the smaller present ones, for the normal scale the present zoom
// layers, nearest first.
std::vector<int> ScaleSourceLayers(const TVehicle &vehicle, int layer);

// Redraws the layer an editor shows from another of its vehicle's layers:
// the source, the method (doubled or smoothed up; most frequent or top-left
// down), the views shown or the selection, and a preview of one view before
// and after. Apply is one undo step; where the target's sizes are not the
// source's scaled, the dialog says so and Apply stays disabled. Shown
// modally without blocking, like the editor's other dialogs.
class TScaleForm : public QDialog {
  Q_OBJECT

public:
  TScaleForm(ScaleEditor &editor, const LangLookup &text, QWidget *parent = nullptr);

  void cbFromChange();
  void bApplyClick();

  QLabel *LabFrom = nullptr;
  QComboBox *cbFrom = nullptr;
  QRadioButton *rbDoubled = nullptr;
  QRadioButton *rbSmooth = nullptr;
  QRadioButton *rbMajority = nullptr;
  QRadioButton *rbTopLeft = nullptr;
  QRadioButton *rbViews = nullptr;
  QRadioButton *rbSelection = nullptr;
  QLabel *LabBefore = nullptr;
  QLabel *PreviewBefore = nullptr;
  QLabel *LabAfter = nullptr;
  QLabel *PreviewAfter = nullptr;
  QLabel *LabProblem = nullptr;
  QPushButton *bApply = nullptr;
  QPushButton *CloseBtn = nullptr;

  // What Apply would do now.
  int FromLayer() const;
  ScaleMethod Method() const;

private:
  QString LayerName(int layer) const;
  void UpdatePreview();

  ScaleEditor &editor_;
  LangLookup text_;
};

} // namespace kwy
