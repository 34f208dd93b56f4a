#pragma once

#include "core/model/vehicle.h"
#include "core/tools/box_tags.h"
#include "render/display_color.h"

#include <QImage>
#include <QRect>

#include <span>
#include <vector>

namespace kwy {

// A train: vehicles side by side in the order given, left to right, each in
// the side view an editor's left box shows, standing on one rail line (their
// bottom rows aligned), with a gap between two of them. Every cell comes
// from the renderer as an editor box paints it at the same zoom (the colours
// of DisplayColor, the marker dots of DrawCell); the cells of Transparent
// words, the gaps and the room above lower vehicles are fully transparent.

inline constexpr int DefaultTrainGap = 1;
inline constexpr int MaxTrainGap = 64;
inline constexpr int MaxTrainZoom = 8;

struct TrainSettings {
  int layer = LayerNormal;   // the layer asked for
  int zoom = 1;              // screen pixels per pixel of that layer, 1 to MaxTrainZoom
  int gap = DefaultTrainGap; // pixels of that layer between two vehicles, before the zoom
  NightMode night = NightMode::Daylight;
  int displayMode = DisplayNormal; // the editor's display variants
};

// How a picture reads a layer that is not made yet (its pixels still as the
// document holds them): made and kept, for a window that paints it again at
// every scroll, or decoded for one painting and let go, for small pictures of
// many vehicles that should not make a document's every layer.
enum class LayerReading { Make, Once };

// One vehicle's place in the picture.
struct TrainCar {
  const TVehicle *vehicle = nullptr;
  int layer = LayerNormal; // the layer asked for, or the normal one where the vehicle lacks it
  int view = 1;            // the side view drawn
  int cellZoom = 1;        // screen pixels per pixel of `layer`
  QRect rect;              // in the picture's pixels
};

class TrainPicture {
public:
  // A vehicle without the layer asked for stands in its normal layer,
  // scaled by the layer's scale so that it keeps its proportions. A vehicle
  // that lacks the view of the display variant shows the nearest one it has
  // (its doors without the extra side, then its plain side view). A vehicle
  // whose side view has no pixels takes no room.
  TrainPicture(std::span<const TVehicle *const> vehicles, const TrainSettings &settings,
               LayerReading reading = LayerReading::Make);

  QSize Size() const { return size_; }
  bool Empty() const { return size_.isEmpty(); }
  const std::vector<TrainCar> &Cars() const { return cars_; }
  // The vehicles drawn from the normal layer in place of the one asked for.
  int Substituted() const { return substituted_; }

  // The part of the picture from `origin` on, as much as `image` (a 32-bit
  // ARGB image, premultiplied or not, left at its size) holds: every pixel of
  // it is set, beyond the picture's edges to transparent.
  void PaintArea(QImage &image, QPoint origin) const;
  // The whole picture as a Format_ARGB32_Premultiplied image; null when it
  // is empty or memory is short.
  QImage Paint() const;

private:
  void PaintCar(QImage &image, QPoint origin, const TrainCar &car) const;

  std::vector<TrainCar> cars_;
  QSize size_;
  NightMode night_;
  int substituted_ = 0;
  LayerReading reading_;
};

// The view of an editor's left box in display variant `displayMode` for a
// vehicle with flags word `flags`, or where the vehicle lacks that view the
// nearest it has.
int TrainSideView(int displayMode, std::uint32_t flags);

} // namespace kwy
