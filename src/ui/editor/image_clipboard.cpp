/*
 * Carries pictures between a view buffer and the clipboard in two forms: a block of pixel words
 * and a plain daylight image. Copying offers both for the same rectangle. Taking tries the block
 * first and turns to the image when there is no block or it cannot be read.
 */
#include "ui/editor/image_clipboard.h"

#include "render/display_color.h"
#include "ui/common/clipboard_blocks.h"

namespace kwy {

QImage DaylightImage(ConstViewPixels buffer, const PixelRect &rect) {
  // Clipping comes before any pixel is addressed; a rectangle wholly outside the buffer gives a
  // null image.
  const PixelRect r = rect.ClippedTo(buffer.width, buffer.height);
  if (r.IsEmpty())
    return QImage();
  QImage image(r.Width(), r.Height(), QImage::Format_RGB32);
  for (int j = 0; j < r.Height(); ++j)
    DisplayColors(&buffer.At(r.xMin, r.yMin + j), reinterpret_cast<QRgb *>(image.scanLine(j)),
                  r.Width(), NightMode::Daylight);
  return image;
}

ImageBlock ImageBlockFromImage(const QImage &image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  ImageBlock block{rgb.width(), rgb.height(), {}};
  block.words.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()));
  for (int j = 0; j < rgb.height(); ++j) {
    const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(j));
    // Red goes into the lowest byte, the reverse of QRgb: red 255, green 128, blue 0 becomes
    // 0x0080FF before the type is added.
    for (int i = 0; i < rgb.width(); ++i)
      block.words.push_back(MakePixelWord(ColorNormal, PixelWord(qRed(line[i])) |
                                                           PixelWord(qGreen(line[i])) << 8 |
                                                           PixelWord(qBlue(line[i])) << 16));
  }
  return block;
}

void CopyImageToClipboard(ConstViewPixels buffer, const PixelRect &rect) {
  PutClipboardBlock(ImageFormat, WriteImageBlock(buffer, rect), DaylightImage(buffer, rect));
}

std::optional<ImageBlock> ImageFromClipboard() {
  if (const auto block = TakeClipboardBlock(ImageFormat))
    if (auto image = ReadImageBlock(*block))
      return image;
  if (const auto image = TakeClipboardImage())
    return ImageBlockFromImage(*image);
  return std::nullopt;
}

} // namespace kwy
