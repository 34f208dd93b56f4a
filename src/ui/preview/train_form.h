#pragma once

#include "render/train_picture.h"
#include "ui/common/mdi_child.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace kwy {

struct TFleet;
class TrainHost;
class TrainView;

// The train preview of one fleet: its vehicles in fleet order, left to
// right, on one rail line (TrainPicture), in the scale, zoom, gap, day or
// night and display variant its controls choose (the night of the tool panel
// to begin with, in the panel's words). It shows the fleet as it
// stands: its host calls FollowFleet after every change of the fleet's
// vehicles, their order or their pixels. The status line says what is shown
// and how many vehicles lack the scale chosen. Export writes the picture as
// a PNG, byte for byte what kwytool render-train writes with the same
// settings.
class TTrainForm : public TMdiChild {
  Q_OBJECT

public:
  TTrainForm(const WindowContext &context, const TFleet &fleet, TrainHost &host);
  ~TTrainForm() override;

  const TFleet &Fleet() const { return fleet_; }
  // The settings the controls choose.
  TrainSettings Settings() const;
  // The picture shown.
  const TrainPicture &Picture() const { return picture_; }

  // The picture, the status line and the caption follow the fleet.
  void FollowFleet();
  // "Train: [document] - fleet".
  void UpdateCaption();

  void ApplyLanguage(LanguageApply when) override;
  TFileForm *OwnerFileForm() override;

  // The Export button: the picture to a PNG file the user names.
  void bExportClick();

  QLabel *LabScale = nullptr;
  QComboBox *cbScale = nullptr;
  QLabel *LabZoom = nullptr;
  QSpinBox *udZoom = nullptr;
  QLabel *LabGap = nullptr;
  QSpinBox *udGap = nullptr;
  QComboBox *cbNight = nullptr;
  QComboBox *cbDisplay = nullptr;
  QPushButton *bExport = nullptr;
  QScrollArea *ScrollBox = nullptr;
  TrainView *TrainBox = nullptr;
  QLabel *LabStatus = nullptr;

  QSize sizeHint() const override;
  // The zoom a new preview starts at: its pixels large enough to see.
  static constexpr int DefaultZoom = 2;

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  // The file name an export proposes: the fleet's name, made safe for a file
  // system.
  QString ProposedFileName() const;

  const TFleet &fleet_;
  TrainHost &host_;
  TrainPicture picture_;
};

} // namespace kwy
