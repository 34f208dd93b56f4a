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
  const int layer = std::min(in.U8() & 3, LayerNormal);
  const int view = in.U8() % ViewCount;
  const int x = in.I16();
  const int y = in.I16();
  if (in.Failed())
    return 0;
  const auto image = ReadImageBlock(QByteArrayView(data, qsizetype(size)).sliced(in.Pos()));
  if (!image)
    return 0;
  if (image->words.size() != std::size_t(image->width) * std::size_t(image->height))
    std::abort();

  const ViewPixels buffer = fuzz::KeptVehicle().ViewBuffer(view, layer);
  PasteImage(buffer, x, y, *image);
  const PixelRect pasted = PixelRect{x, y, x + image->width - 1, y + image->height - 1}.ClippedTo(
      buffer.width, buffer.height);
  if (pasted.IsEmpty())
    return 0;
  const auto back = ReadImageBlock(WriteImageBlock(buffer, pasted));
  if (!back || back->width != pasted.Width() || back->height != pasted.Height())
    std::abort();
  for (int j = 0; j < back->height; ++j)
    for (int i = 0; i < back->width; ++i)
      if (back->At(i, j) != image->At(pasted.xMin - x + i, pasted.yMin - y + j))
        std::abort();
  return 0;
}
