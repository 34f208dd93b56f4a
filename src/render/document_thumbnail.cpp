#include "render/document_thumbnail.h"

#include "render/train_picture.h"

#include <algorithm>
#include <vector>

namespace kwy {

namespace {

double FitScale(QSize picture, int size) {
  return std::min(double(size) / picture.width(), double(size) / picture.height());
}

bool AllHave(const std::vector<const TVehicle *> &vehicles, int layer) {
  return std::all_of(vehicles.begin(), vehicles.end(),
                     [layer](const TVehicle *v) { return v->LayerPresent(layer); });
}

// The picture of `vehicles` as large as fits into size x size: at `whole`
// screen pixels per normal pixel from the finest layer they all have at that
// scale, or, below one, scaled down.
QImage FittedPicture(const std::vector<const TVehicle *> &vehicles, QSize normal, int size) {
  const int whole = int(FitScale(normal, size));
  if (whole < 1) {
    const QImage picture = TrainPicture(vehicles, {}, LayerReading::Once).Paint();
    if (picture.isNull())
      return picture;
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  int layer = LayerNormal;
  for (const int finer : {LayerZoom4, LayerZoom2})
    if (LayerScale(finer) <= whole && AllHave(vehicles, finer)) {
      layer = finer;
      break;
    }
  const int scale = LayerScale(layer);
  TrainSettings settings;
  settings.layer = layer;
  settings.zoom = whole / scale;
  // The gap of one normal pixel in every layer.
  settings.gap = DefaultTrainGap * scale;
  return TrainPicture(vehicles, settings, LayerReading::Once).Paint();
}

// `picture` in the middle of a transparent size x size image.
QImage Centred(const QImage &picture, int size) {
  QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
  if (canvas.isNull())
    return canvas;
  canvas.fill(Qt::transparent);
  const QImage from = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = std::min(from.width(), size);
  const int h = std::min(from.height(), size);
  const int left = (size - w) / 2;
  const int top = (size - h) / 2;
  for (int y = 0; y < h; ++y) {
    const auto *source = reinterpret_cast<const QRgb *>(from.constScanLine(y));
    std::copy(source, source + w, reinterpret_cast<QRgb *>(canvas.scanLine(top + y)) + left);
  }
  return canvas;
}

} // namespace

QImage DocumentThumbnail(const TDocument &doc, int size) {
  size = std::clamp(size, MinThumbnailSize, MaxThumbnailSize);
  for (const auto &fleet : doc.Fleets) {
    std::vector<const TVehicle *> vehicles;
    for (const auto &vehicle : fleet->Vehicles)
      vehicles.push_back(vehicle.get());
    const TrainPicture train(vehicles, {}, LayerReading::Once);
    if (train.Empty())
      continue;
    QSize normal = train.Size();
    if (FitScale(normal, size) < MinReadableScale) {
      vehicles = {train.Cars().front().vehicle};
      normal = train.Cars().front().rect.size();
    }
    const QImage picture = FittedPicture(vehicles, normal, size);
    return picture.isNull() ? picture : Centred(picture, size);
  }
  return QImage();
}

} // namespace kwy
