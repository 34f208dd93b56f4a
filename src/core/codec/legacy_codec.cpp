/*
 * Turns graphics stored as one palette code per pixel into pixel words, either at once into the
 * layer's buffers or later from bytes kept with the vehicle. Both ways go through the present
 * views in index order, take each view's codes as one consecutive run and map them through the
 * same table. The deferred way measures all views first, so its decoder can run without reporting
 * errors.
 */
#include "core/codec/legacy_codec.h"

#include "core/codec/view_scan.h"

#include <algorithm>
#include <array>

namespace kwy {

namespace {

// Built at compile time with an entry for each value a byte can have, so a lookup needs no range
// check.
constexpr std::array<PixelWord, 256> LegacyPalette = [] {
  std::array<PixelWord, 256> p{}; // every code without an entry is black
  constexpr PixelWord base[] = {
      // 1-8
      0xA80000, 0x00A800, 0xA8A800, 0x0000A8, 0x0088A8, 0x007000, 0xA8A8A8, 0x545454,
      // 9-15
      0xFC5454, 0x54FC54, 0xFCFC54, 0x5454FC, 0x00A0FC, 0x54FCFC, 0xFFFFFF,
      // 16-23
      0x8CF4FC, 0x30BCDC, 0x00247C, 0x3C3C3C, 0x7C7C7C, 0xBCBCBC, 0x005C00, 0x2828D0,
      // 24-31
      0x002854, 0xC4FCFC, 0xA800A8, 0xD03C3C, 0x148014, 0x842C0C, 0x7C7C44, 0xA8A86C,
      // 32-39
      0x143C58, 0x64843C, 0x28D028, 0x00D4F4, 0x5050A8, 0x8080DC, 0x789494, 0x00349C,
      // 40-47
      0xDCDCDC, 0x649864, 0x004000, 0x0C6CFC, 0x0028EC, 0xB0D084, 0x486068, 0xA8906C,
      // 48-55
      0xD0D02C, 0xF050F0, 0xFC9864, 0x0064CC, 0x980064, 0xA8C0CC, 0x003434, 0xECCCC8,
      // 56-62
      0x986400, 0xCC9800, 0x686868, 0x2CE8F8, 0x7894B8, 0x949494, 0x0C940C};
  for (int i = 0; i < int(std::size(base)); ++i)
    p[1 + i] = base[i];

  constexpr PixelWord lights[] = {0x407CEC3C, 0x40503CFC, 0x404CE4FC,
                                  0x40ECFCFC, 0x40F45C4C, 0x4014B4FC};
  for (int i = 0; i < 6; ++i)
    p[64 + i] = lights[i];
  p[75] = 0x50484848;
  p[76] = 0x509C9C9C;
  p[77] = 0x512020C4;
  p[78] = 0x5148485C;

  // Window groups 0, 1, 2, yellow from code 80 and neon from code 100, five
  // codes apart; each group uses the same four colours.
  constexpr PixelWord windowColors[] = {0x842C0C, 0x7C7C44, 0xA8A86C, 0x143C58};
  for (int group = 0; group < 3; ++group)
    for (int i = 0; i < 4; ++i) {
      // Group 1, colour 2 gives code 87 the word 0x61A8A86C, and code 107 below the same colour
      // under 0x65. The fifth code of each step, such as 84, stays black.
      p[80 + 5 * group + i] = (PixelWord(0x60 + group) << 24) | windowColors[i];
      p[100 + 5 * group + i] = (PixelWord(0x64 + group) << 24) | windowColors[i];
    }
  p[254] = HalfTransparent;
  p[255] = Transparent;
  return p;
}();

// StoredLayer::Decoder of the legacy form.
void DecodeStoredBytes(const StoredLayer &stored, int layer, PixelWord *block) {
  // The codes cover only the extents of present views; this sets the rest of the layer's block.
  std::fill_n(block, LayerWords(layer), Transparent);
  const QByteArrayView codes = stored.Bytes();
  // Runs on across the views, since nothing separates one view's codes from the next.
  qsizetype k = 0;
  for (int v = 0; v < ViewCount; ++v) {
    if (!(stored.shape.views & (1u << v)))
      continue;
    const ViewScan scan(stored.shape, v, layer);
    PixelWord *const buffer = block + ViewOffset(v, layer);
    // The reader checked that every view has its codes.
    const std::size_t count = std::min(scan.Count(), std::size_t(codes.size() - k));
    for (std::size_t i = 0; i < count; ++i)
      buffer[scan.Offset(i, false)] = LegacyColor(std::uint8_t(codes[k++]));
  }
}

} // namespace

PixelWord LegacyColor(std::uint8_t code) { return LegacyPalette[code]; }

bool ReadByteGraphics(ByteReader &in, TVehicle &vehicle, int layer) {
  if (!vehicle.LayerPresent(layer) || !vehicle.ExtentsFit(layer))
    return false;
  // Views are written as they are read, so a failure in a later view leaves the earlier ones
  // changed. Pixels outside the extents keep their values.
  for (int v = 0; v < ViewCount; ++v) {
    if (!ViewPresent(v, vehicle.Flags[layer]))
      continue;
    const ViewScan scan(vehicle, v, layer);
    const QByteArrayView codes = in.Take(qsizetype(scan.Count()));
    if (in.Failed())
      return false;
    const ViewPixels buffer = vehicle.ViewBuffer(v, layer);
    for (std::size_t k = 0; k < scan.Count(); ++k)
      buffer.pixels[scan.Offset(k, false)] = LegacyColor(std::uint8_t(codes[qsizetype(k)]));
  }
  return true;
}

bool StoreByteGraphics(ByteReader &in, TVehicle &vehicle, int layer) {
  if (!vehicle.LayerPresent(layer) || !vehicle.ExtentsFit(layer))
    return false;
  // Deferred decoding fills the whole layer, which would wipe pixels already there outside the
  // extents; reading directly leaves them alone.
  if (!vehicle.LayerBlank(layer))
    return ReadByteGraphics(in, vehicle, layer);
  // The shape measured here is stored with the codes, so the decoder splits them into the same
  // views and extents.
  const LayerShape shape = vehicle.Shape(layer);
  const qsizetype start = in.Pos();
  qsizetype count = 0;
  for (int v = 0; v < ViewCount; ++v) {
    if (!(shape.views & (1u << v)))
      continue;
    // With 130 bytes remaining and views of 100 and 60 codes, the second fails because 60 exceeds
    // 130 - 100, and the failure is set at start + 100. Nothing has been stored by then.
    const auto codes = qsizetype(ViewScan(shape, v, layer).Count());
    // Refused where ReadByteGraphics refuses: at the start of the view
    // whose codes end early.
    if (codes > in.Remaining() - count) {
      in.FailAt(start + count);
      return false;
    }
    count += codes;
  }
  in.Skip(count);
  ByteReader::KeptBytes kept = in.Keep(start, count);
  vehicle.KeepStored(layer, StoredLayer{std::move(kept.array), kept.offset, count,
                                        StoredForm::Bytes, shape, DecodeStoredBytes});
  return true;
}

} // namespace kwy
