// The "KWY_Image" clipboard block, read and pasted into a view as the editor
// pastes it. Input: u8 layer (3 counts as the normal layer), u8 view, i16 x
// and y of the paste, then the block. What lands in the buffer must be the
// block's pixels.
#include "kept_vehicles.h"

#include "core/clipboard/image_block.h"
#include "core/io/byte_reader.h"

#include <cstdlib>

using namespace kwy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  ByteReader in(QByteArrayView(data, qsizetype(size)));
  const int layer = std::min(in.u8() & 3, LayerNormal);
  const int view = in.u8() % ViewCount;
  const int x = in.i16();
  const int y = in.i16();
  if (in.failed())
    return 0;
  const auto image = ReadImageBlock(QByteArrayView(data, qsizetype(size)).sliced(in.pos()));
  if (!image)
    return 0;
  if (image->words.size() != std::size_t(image->width) * std::size_t(image->height))
    std::abort();

  const ViewPixels buffer = fuzz::KeptVehicle().ViewBuffer(view, layer);
  PasteImage(buffer, x, y, *image);
  const PixelRect pasted = PixelRect{x, y, x + image->width - 1, y + image->height - 1}.clippedTo(
      buffer.width, buffer.height);
  if (pasted.isEmpty())
    return 0;
  const auto back = ReadImageBlock(WriteImageBlock(buffer, pasted));
  if (!back || back->width != pasted.width() || back->height != pasted.height())
    std::abort();
  for (int j = 0; j < back->height; ++j)
    for (int i = 0; i < back->width; ++i)
      if (back->at(i, j) != image->at(pasted.xMin - x + i, pasted.yMin - y + j))
        std::abort();
  return 0;
}
