/*
 * Moves rectangles of pixels between view buffers and the clipboard. A rectangle is copied out
 * either as a serialized block or as an ImageBlock in memory; a received block is parsed into an
 * ImageBlock, which is then pasted into a buffer. Both copies clip first and go row by row, the
 * order ImageBlock::At relies on.
 */
#include "core/clipboard/image_block.h"

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"

namespace kwy {

QByteArray WriteImageBlock(ConstViewPixels buffer, const PixelRect &rect) {
  const PixelRect r = rect.ClippedTo(buffer.width, buffer.height);
  // A negative extent becomes 0 here; cast to 16 bits it would wrap to a large size in the header.
  const int width = std::max(r.Width(), 0);
  const int height = std::max(r.Height(), 0);
  ByteWriter out;
  out.Reserve(4 + 4 * qsizetype(width) * height);
  out.U16(std::uint16_t(width));
  out.U16(std::uint16_t(height));
  for (int y = r.yMin; y <= r.yMax; ++y)
    for (int x = r.xMin; x <= r.xMax; ++x)
      out.U32(buffer.At(x, y));
  return out.Take();
}

ImageBlock CopyImage(ConstViewPixels buffer, const PixelRect &rect) {
  const PixelRect r = rect.ClippedTo(buffer.width, buffer.height);
  ImageBlock image{std::max(r.Width(), 0), std::max(r.Height(), 0), {}};
  image.words.reserve(std::size_t(image.width) * std::size_t(image.height));
  for (int y = r.yMin; y <= r.yMax; ++y)
    for (int x = r.xMin; x <= r.xMax; ++x)
      image.words.push_back(buffer.At(x, y));
  return image;
}

std::optional<ImageBlock> ReadImageBlock(QByteArrayView bytes) {
  ByteReader in(bytes);
  ImageBlock image;
  image.width = in.U16();
  image.height = in.U16();
  // Checked before the resize, so a short block claiming 65535 x 65535 pixels allocates nothing.
  // The product is taken in 64 bits because it overflows an int.
  if (in.Failed() || !in.CanHold(std::uint64_t(image.width) * std::uint64_t(image.height), 4))
    return std::nullopt;
  image.words.resize(std::size_t(image.width) * std::size_t(image.height));
  for (PixelWord &w : image.words)
    w = in.U32();
  return image;
}

void PasteImage(ViewPixels buffer, int originX, int originY, const ImageBlock &image) {
  for (int j = 0; j < image.height; ++j) {
    const int y = originY + j;
    if (y < 0 || y >= buffer.height)
      continue;
    for (int i = 0; i < image.width; ++i) {
      // With originX -2 and width 5, columns 2 to 4 land at x 0 to 2. Transparent words overwrite
      // too.
      const int x = originX + i;
      if (x >= 0 && x < buffer.width)
        buffer.At(x, y) = image.At(i, j);
    }
  }
}

} // namespace kwy
