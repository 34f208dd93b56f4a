/*
 * Lays vehicles out side by side and paints a window of that layout on demand. The constructor
 * fixes layer, view, scale and rectangle for the cars; Paint hands an image of the full size to
 * PaintArea, which clears it and lets PaintCar fill in the part of a car that falls inside. The
 * cars hold plain pointers, so the vehicles must outlive the picture. Their pixels are read again
 * at each painting while the rectangles stay as laid out, so a vehicle whose size changes needs a
 * new TrainPicture.
 */
#include "render/train_picture.h"

#include "core/codec/view_scan.h"
#include "render/cell_drawing.h"

#include <algorithm>
#include <memory>
#include <new>

namespace kwy {

namespace {

// The pixels of a layer to paint from: its buffers where they are made, else
// (LayerReading::Once) a block decoded for this painting alone.
class LayerSource {
public:
  // The order of the members matters: unkept_ is declared first, so it is set before words_ takes
  // its address. The block lives as long as this object, and so must the views taken from it.
  LayerSource(const TVehicle &vehicle, int layer, LayerReading reading)
      : unkept_(reading == LayerReading::Once ? vehicle.UnkeptPixels(layer) : nullptr),
        words_(unkept_ ? unkept_.get() : vehicle.LayerPixels(layer)) {}

  ConstViewPixels View(int view, int layer) const {
    const ViewSize size = BufferSize(view, layer);
    return {words_ + ViewOffset(view, layer), size.width, size.height};
  }

private:
  std::unique_ptr<PixelWord[]> unkept_;
  const PixelWord *words_;
};

// Clears the screen pixels of the cells of Transparent words in the part of
// a car's picture from `origin` on that `image` holds.
void ClearTransparentCells(QImage &image, QPoint origin, ConstViewPixels buffer, int top,
                           int zoom) {
  // Cells that the image cuts through count too. With zoom 4, origin.y() 6 and height 5, the rows
  // are 6 / 4 = 1 to 10 / 4 = 2; row 1 is clipped to y 0 to 2 and row 2 to y 2 to 5.
  const int firstRow = origin.y() / zoom;
  const int lastRow = (origin.y() + image.height() - 1) / zoom;
  const int firstCell = origin.x() / zoom;
  const int lastCell = (origin.x() + image.width() - 1) / zoom;
  for (int r = firstRow; r <= lastRow && top + r < buffer.height; ++r) {
    const PixelWord *words = buffer.pixels + std::size_t(top + r) * std::size_t(buffer.width);
    const int y0 = std::max(r * zoom - origin.y(), 0);
    const int y1 = std::min((r + 1) * zoom - origin.y(), image.height());
    for (int c = firstCell; c <= lastCell && c < buffer.width; ++c) {
      if (words[c] != Transparent)
        continue;
      // A run of transparent cells is cleared at once.
      int end = c;
      while (end + 1 <= lastCell && end + 1 < buffer.width && words[end + 1] == Transparent)
        ++end;
      const int x0 = std::max(c * zoom - origin.x(), 0);
      const int x1 = std::min((end + 1) * zoom - origin.x(), image.width());
      for (int y = y0; y < y1; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(row + x0, row + x1, QRgb(0));
      }
      c = end;
    }
  }
}

} // namespace

int TrainSideView(int displayMode, std::uint32_t flags) {
  const int asked = ViewOfBox(BoxLeft, displayMode, flags).value_or(1);
  if (ViewPresent(asked, flags))
    return asked;
  if (displayMode == DisplayBoth) {
    const int doors = ViewOfBox(BoxLeft, DisplayDoors, flags).value_or(1);
    if (ViewPresent(doors, flags))
      return doors;
  }
  return 1;
}

TrainPicture::TrainPicture(std::span<const TVehicle *const> vehicles, const TrainSettings &settings,
                           LayerReading reading)
    : night_(settings.night), reading_(reading) {
  const int asked = std::clamp(settings.layer, 0, LayerCount - 1);
  const int zoom = std::clamp(settings.zoom, 1, MaxTrainZoom);
  // Clamped before the zoom: a gap of 100 at zoom 2 gives 64 * 2 = 128 screen pixels.
  const int gap = std::clamp(settings.gap, 0, MaxTrainGap) * zoom;
  int x = 0;
  int height = 0;
  for (const TVehicle *vehicle : vehicles) {
    if (!vehicle)
      continue;
    TrainCar car;
    car.vehicle = vehicle;
    car.layer = vehicle->LayerPresent(asked) ? asked : LayerNormal;
    car.view = TrainSideView(settings.displayMode, vehicle->Flags[car.layer]);
    car.cellZoom = zoom * LayerScale(asked) / LayerScale(car.layer);
    const ViewScan scan(*vehicle, car.view, car.layer);
    if (scan.Width() == 0 || scan.Height() == 0)
      continue;
    if (car.layer != asked)
      ++substituted_;
    // Added ahead of a car that follows a placed one, so skipped vehicles leave no double gap and
    // x ends at the last car's right edge.
    if (!cars_.empty())
      x += gap;
    car.rect = QRect(x, 0, scan.Width() * car.cellZoom, scan.Height() * car.cellZoom);
    x += car.rect.width();
    height = std::max(height, car.rect.height());
    cars_.push_back(car);
  }
  // On one rail line: the bottom rows level.
  for (TrainCar &car : cars_)
    car.rect.moveTop(height - car.rect.height());
  size_ = cars_.empty() ? QSize() : QSize(x, height);
}

void TrainPicture::PaintCar(QImage &image, QPoint origin, const TrainCar &car) const {
  const QRect part = car.rect.intersected(QRect(origin, image.size()));
  if (part.isEmpty())
    return;
  const LayerSource words(*car.vehicle, car.layer, reading_);
  const ConstViewPixels buffer = words.View(car.view, car.layer);
  const ViewScan scan(*car.vehicle, car.view, car.layer);
  // The image's pixels that show this part, as an image of their own.
  const QPoint at = part.topLeft() - origin;
  // Shares the memory of `image` and keeps its line stride, so that a step down in `target` is a
  // step down in `image`. It owns nothing and is valid only while `image` keeps its pixels.
  QImage target(image.bits() + std::size_t(at.y()) * std::size_t(image.bytesPerLine()) +
                    std::size_t(at.x()) * sizeof(QRgb),
                part.width(), part.height(), image.bytesPerLine(), image.format());
  const QPoint inCar = part.topLeft() - car.rect.topLeft();
  DrawBufferCells(target, inCar, buffer, scan.Top(), {scan.Width(), scan.Height()}, night_,
                  car.cellZoom);
  // Must follow the drawing, so that these cells end as 0 whatever was painted there.
  ClearTransparentCells(target, inCar, buffer, scan.Top(), car.cellZoom);
}

void TrainPicture::PaintArea(QImage &image, QPoint origin) const {
  if (image.isNull())
    return;
  image.fill(Qt::transparent);
  for (const TrainCar &car : cars_)
    PaintCar(image, origin, car);
}

QImage TrainPicture::Paint() const {
  if (Empty())
    return QImage();
  QImage image(size_, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    return image;
  try {
    PaintArea(image, QPoint());
  } catch (const std::bad_alloc &) {
    return QImage();
  }
  return image;
}

} // namespace kwy
