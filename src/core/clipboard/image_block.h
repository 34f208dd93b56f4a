#pragma once

#include "core/model/pixel_rect.h"
#include "core/model/vehicle.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace kwy {

// The "KWY_Image" clipboard block: 16-bit width, 16-bit height, then
// width x height 32-bit words in memory order (not the files' exchanged
// order), row by row from the rectangle's top row, all little-endian. The
// words keep their colour types, so a copy and paste is lossless.
struct ImageBlock {
  int width = 0;
  int height = 0;
  std::vector<PixelWord> words; // row by row

  PixelWord At(int i, int j) const { return words[std::size_t(i + j * width)]; }
};

// The block of the rectangle of a view buffer (clipped to the buffer).
QByteArray WriteImageBlock(ConstViewPixels buffer, const PixelRect &rect);

// The picture of the rectangle of a view buffer (clipped to the buffer).
ImageBlock CopyImage(ConstViewPixels buffer, const PixelRect &rect);

// The block, or nothing when it is shorter than its header claims; bytes after
// the pixels are ignored.
std::optional<ImageBlock> ReadImageBlock(QByteArrayView bytes);

// Places the picture with its top left at `origin`; what lies beyond the
// buffer is dropped.
void PasteImage(ViewPixels buffer, int originX, int originY, const ImageBlock &image);

} // namespace kwy
