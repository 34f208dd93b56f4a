#include "core/codec/run_codec.h"

#include "core/codec/run_decoder.h"
#include "core/codec/view_scan.h"

#include <algorithm>
#include <memory>

namespace kwy {

namespace {

// A pixel as the writer stores it: red and blue exchanged, a word with the
// top byte 0xC0 (which would read back as a control word) reduced to its
// Normal colour.
PixelWord StorableWord(PixelWord word) {
  return SwapRedBlue(IsRunControl(word) ? word & RgbMask : word);
}

// Copies a view's extent out of its buffer into a sequence in scan order, in
// stored form: row by row, or column by column for the roofs.
void GatherStored(ConstViewPixels buffer, const ViewScan &scan, bool byColumns,
                  PixelWord *sequence) {
  const std::size_t w = std::size_t(scan.Width()), h = std::size_t(scan.Height());
  const PixelWord *top = buffer.pixels + std::size_t(scan.Top()) * std::size_t(buffer.width);
  for (std::size_t y = 0; y < h; ++y) {
    const PixelWord *row = top + y * std::size_t(buffer.width);
    for (std::size_t x = 0; x < w; ++x)
      sequence[byColumns ? x * h + y : y * w + x] = StorableWord(row[x]);
  }
}

// Places a decoded sequence into the view's extent.
void Scatter(const PixelWord *sequence, const ViewScan &scan, bool byColumns, ViewPixels buffer) {
  const std::size_t w = std::size_t(scan.Width()), h = std::size_t(scan.Height());
  const std::size_t stride = std::size_t(buffer.width);
  PixelWord *top = buffer.pixels + std::size_t(scan.Top()) * stride;
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x)
      top[y * stride + x] = sequence[byColumns ? x * h + y : y * w + x];
}

// Encodes one view's sequence (stored order) into `words`, which has room
// for one word per pixel: no run takes more words than it has pixels.
std::size_t EncodeRuns(const PixelWord *sequence, std::size_t n, std::uint32_t *words) {
  std::uint32_t *out = words;
  std::size_t i = 0;
  while (i < n) {
    const PixelWord value = sequence[i];
    const std::size_t longest = std::min<std::size_t>(n - i, MaxRunLength);
    std::size_t run = 1;
    while (run < longest && sequence[i + run] == value)
      ++run;
    if (run == 1)
      *out++ = value;
    else if (value == Transparent)
      *out++ = RunControl | RunTransparentBit | std::uint32_t(run - 2);
    else {
      *out++ = RunControl | std::uint32_t(run - 2);
      *out++ = value;
    }
    i += run;
  }
  return std::size_t(out - words);
}

// Walks one view's words as DecodeRuns reads them, without placing pixels,
// leaving `at` after them; false when the words end first.
bool ScanRuns(const unsigned char *&at, const unsigned char *end, RunReading reading,
              std::size_t n) {
  const unsigned char *p = at;
  const bool extended = reading == RunReading::Extended;
  std::size_t left = n;
  while (left > 0) {
    if (end - p < 4)
      return false;
    const std::uint32_t word = LoadWord(p);
    p += 4;
    if (!IsRunControl(word)) {
      --left;
      continue;
    }
    const std::size_t repeats = (word & 0xFF) + 2;
    std::size_t k = 1;
    if (!(word & RunTransparentBit) && !(extended && (word & RunPatternWordBit))) {
      if (extended)
        k = std::min<std::size_t>(((word >> 8) & 0xFF) + 1, 4);
      if (std::size_t(end - p) < 4 * k)
        return false;
      p += 4 * k;
    }
    left -= std::min(repeats * k, left);
  }
  at = p;
  return true;
}

// Pixels of the largest stored view of a layer: the size of the one scratch
// sequence that serves all views.
std::size_t LargestStoredView(const LayerShape &shape, int layer) {
  std::size_t largest = 0;
  for (int v = 0; v < ViewCount; ++v)
    if (shape.views & (1u << v))
      largest = std::max(largest, ViewScan(shape, v, layer).Count());
  return largest;
}

// Transparent in the buffer of a view outside its extent.
void FillAroundExtent(ViewPixels buffer, const ViewScan &scan) {
  const std::size_t stride = std::size_t(buffer.width);
  PixelWord *const top = buffer.pixels + std::size_t(scan.Top()) * stride;
  const std::size_t w = std::size_t(scan.Width()), h = std::size_t(scan.Height());
  std::fill(buffer.pixels, top, Transparent);
  if (w < stride)
    for (std::size_t y = 0; y < h; ++y)
      std::fill_n(top + y * stride + w, stride - w, Transparent);
  std::fill(top + h * stride, buffer.pixels + stride * std::size_t(buffer.height), Transparent);
}

ConstViewPixels BufferIn(const PixelWord *block, int view, int layer) {
  const ViewSize size = BufferSize(view, layer);
  return {block + ViewOffset(view, layer), size.width, size.height};
}

// StoredLayer::Decoder of the run forms. A view whose extent is whole rows of
// its buffer is decoded in place, any other through a sequence.
void DecodeStoredRuns(const StoredLayer &stored, int layer, PixelWord *block) {
  const QByteArrayView bytes = stored.Bytes();
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  const auto *const end = p + bytes.size();
  const RunReading reading =
      stored.form == StoredForm::ExtendedRuns ? RunReading::Extended : RunReading::Plain;
  std::unique_ptr<PixelWord[]> sequence;
  // The reader checked the words; should they end all the same, the rest
  // stays Transparent.
  bool intact = true;
  for (int v = 0; v < ViewCount; ++v) {
    const ViewSize size = BufferSize(v, layer);
    const ViewPixels buffer{block + ViewOffset(v, layer), size.width, size.height};
    if (!(stored.shape.views & (1u << v))) {
      std::fill_n(buffer.pixels, std::size_t(size.width) * std::size_t(size.height), Transparent);
      continue;
    }
    const ViewScan scan(stored.shape, v, layer);
    FillAroundExtent(buffer, scan);
    const bool byColumns = ViewIsColumnStored(v);
    const bool inPlace = !byColumns && scan.Width() == size.width;
    if (!inPlace && !sequence)
      sequence =
          std::make_unique_for_overwrite<PixelWord[]>(LargestStoredView(stored.shape, layer));
    PixelWord *out = inPlace ? buffer.pixels + std::size_t(scan.Top()) * std::size_t(size.width)
                             : sequence.get();
    if (!intact || !DecodeRuns(p, end, reading, out, scan.Count())) {
      intact = false;
      std::fill_n(out, scan.Count(), Transparent);
    }
    if (!inPlace)
      Scatter(out, scan, byColumns, buffer);
  }
}

} // namespace

void WriteRunGraphics(ByteWriter &out, const TVehicle &vehicle, int layer) {
  const LayerShape shape = vehicle.Shape(layer);
  const std::unique_ptr<PixelWord[]> unkept = vehicle.UnkeptPixels(layer);
  const PixelWord *block = unkept ? unkept.get() : vehicle.LayerPixels(layer);
  if (!block)
    return;
  const std::size_t largest = LargestStoredView(shape, layer);
  const auto sequence = std::make_unique_for_overwrite<PixelWord[]>(largest);
  const auto words = std::make_unique_for_overwrite<std::uint32_t[]>(largest);
  for (int v = 0; v < ViewCount; ++v) {
    if (!(shape.views & (1u << v)))
      continue;
    const ViewScan scan(shape, v, layer);
    GatherStored(BufferIn(block, v, layer), scan, ViewIsColumnStored(v), sequence.get());
    out.U32s(words.get(), qsizetype(EncodeRuns(sequence.get(), scan.Count(), words.get())));
  }
}

bool ReadRunGraphics(ByteReader &in, TVehicle &vehicle, int layer, RunReading reading) {
  if (!vehicle.LayerPresent(layer) || !vehicle.ExtentsFit(layer))
    return false;
  const LayerShape shape = vehicle.Shape(layer);
  const auto sequence =
      std::make_unique_for_overwrite<PixelWord[]>(LargestStoredView(shape, layer));
  const QByteArrayView bytes = in.Rest();
  const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
  const auto *p = begin;
  for (int v = 0; v < ViewCount; ++v) {
    if (!(shape.views & (1u << v)))
      continue;
    const ViewScan scan(shape, v, layer);
    const unsigned char *const view = p;
    if (!DecodeRuns(p, begin + bytes.size(), reading, sequence.get(), scan.Count())) {
      // Refused at the start of the view that ends early.
      in.FailAt(in.Pos() + (view - begin));
      return false;
    }
    Scatter(sequence.get(), scan, ViewIsColumnStored(v), vehicle.ViewBuffer(v, layer));
  }
  in.Skip(p - begin);
  return true;
}

bool StoreRunGraphics(ByteReader &in, TVehicle &vehicle, int layer, RunReading reading) {
  if (!vehicle.LayerPresent(layer) || !vehicle.ExtentsFit(layer))
    return false;
  if (!vehicle.LayerBlank(layer))
    return ReadRunGraphics(in, vehicle, layer, reading);
  const LayerShape shape = vehicle.Shape(layer);
  const QByteArrayView bytes = in.Rest();
  const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
  const auto *p = begin;
  for (int v = 0; v < ViewCount; ++v) {
    if (!(shape.views & (1u << v)))
      continue;
    const unsigned char *const view = p;
    if (!ScanRuns(p, begin + bytes.size(), reading, ViewScan(shape, v, layer).Count())) {
      // Refused where the decoder refuses: at the start of the view that
      // ends early.
      in.FailAt(in.Pos() + (view - begin));
      return false;
    }
  }
  const qsizetype used = p - begin;
  ByteReader::KeptBytes kept = in.Keep(in.Pos(), used);
  vehicle.KeepStored(layer, StoredLayer{std::move(kept.array), kept.offset, used,
                                        reading == RunReading::Extended ? StoredForm::ExtendedRuns
                                                                        : StoredForm::Runs,
                                        shape, DecodeStoredRuns});
  in.Skip(used);
  return true;
}

} // namespace kwy
