/*
 * Both list pictures go through one helper, which lays the vehicles out as a TrainPicture and
 * paints it from its left end into a fresh image; a lone vehicle is passed as a train of one
 * without a gap.
 */
#include "render/list_pictures.h"

#include "render/train_picture.h"

#include <algorithm>
#include <vector>

namespace kwy {

namespace {

QImage ListPicture(std::span<const TVehicle *const> vehicles, int gap, ListPictures size) {
  if (size == ListPictures::Off)
    return QImage();
  TrainSettings settings;
  settings.zoom = ListPictureZoom(size);
  settings.gap = gap;
  const TrainPicture train(vehicles, settings, LayerReading::Once);
  if (train.Empty())
    return QImage();
  // Only the width is cut: a train 5000 pixels wide gives a 2048 pixel image at its full height.
  QImage image(std::min(train.Size().width(), ListStripWidth), train.Size().height(),
               QImage::Format_ARGB32_Premultiplied);
  train.PaintArea(image, QPoint());
  return image;
}

} // namespace

QImage VehicleListPicture(const TVehicle &vehicle, ListPictures size) {
  const TVehicle *one = &vehicle;
  return ListPicture({&one, 1}, 0, size);
}

QImage FleetListPicture(const TFleet &fleet, ListPictures size) {
  std::vector<const TVehicle *> vehicles;
  for (const auto &vehicle : fleet.Vehicles)
    vehicles.push_back(vehicle.get());
  return ListPicture(vehicles, DefaultTrainGap, size);
}

int ListPictureHeight(ListPictures size) { return MaxHeight * ListPictureZoom(size); }

} // namespace kwy
