#include "core/clipboard/image_block.h"

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"

namespace kwy {

QByteArray WriteImageBlock(ConstViewPixels buffer, const PixelRect &rect) {
  const PixelRect r = rect.clippedTo(buffer.width, buffer.height);
  const int width = std::max(r.width(), 0);
  const int height = std::max(r.height(), 0);
  ByteWriter out;
  out.reserve(4 + 4 * qsizetype(width) * height);
  out.u16(std::uint16_t(width));
  out.u16(std::uint16_t(height));
  for (int y = r.yMin; y <= r.yMax; ++y)
    for (int x = r.xMin; x <= r.xMax; ++x)
      out.u32(buffer.at(x, y));
  return out.take();
}

ImageBlock CopyImage(ConstViewPixels buffer, const PixelRect &rect) {
  const PixelRect r = rect.clippedTo(buffer.width, buffer.height);
  ImageBlock image{std::max(r.width(), 0), std::max(r.height(), 0), {}};
  image.words.reserve(std::size_t(image.width) * std::size_t(image.height));
  for (int y = r.yMin; y <= r.yMax; ++y)
    for (int x = r.xMin; x <= r.xMax; ++x)
      image.words.push_back(buffer.at(x, y));
  return image;
}

std::optional<ImageBlock> ReadImageBlock(QByteArrayView bytes) {
  ByteReader in(bytes);
  ImageBlock image;
  image.width = in.u16();
  image.height = in.u16();
  if (in.failed() || !in.canHold(std::uint64_t(image.width) * std::uint64_t(image.height), 4))
    return std::nullopt;
  image.words.resize(std::size_t(image.width) * std::size_t(image.height));
  for (PixelWord &w : image.words)
    w = in.u32();
  return image;
}

void PasteImage(ViewPixels buffer, int originX, int originY, const ImageBlock &image) {
  for (int j = 0; j < image.height; ++j) {
    const int y = originY + j;
    if (y < 0 || y >= buffer.height)
      continue;
    for (int i = 0; i < image.width; ++i) {
      const int x = originX + i;
      if (x >= 0 && x < buffer.width)
        buffer.at(x, y) = image.at(i, j);
    }
  }
}

} // namespace kwy
