// A view sheet's description and pictures, read into a layer as an import
// reads them. Input: u8 layer (odd: zoom 2, else the normal layer), u32
// length of the description, the description's JSON text, then the pixels of
// the colour picture and of the type picture, four bytes each (what the input
// lacks is 0). A description whose sizes fit the buffers sets them, so the
// pictures are read pixel by pixel. Whatever is taken must come back from a
// sheet exported from the layer it went into.
#include "kept_vehicles.h"

#include "core/io/byte_reader.h"
#include "core/sheet/type_palette.h"
#include "core/sheet/view_sheet.h"

#include <cstdlib>

using namespace kwy;

namespace {

SheetPicture Picture(ByteReader &in, const SheetLayout &layout) {
  SheetPicture p{layout.width, layout.height, {}};
  p.pixels.resize(std::size_t(layout.width) * std::size_t(layout.height));
  for (std::uint32_t &pixel : p.pixels)
    pixel = in.U32(); // zeros once the input ends
  return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  ByteReader in(QByteArrayView(data, qsizetype(size)));
  const int layer = (in.U8() & 1) ? LayerZoom2 : LayerNormal;
  const std::uint32_t jsonSize = in.U32();
  const QByteArrayView json = in.Take(qsizetype(std::min<std::uint64_t>(jsonSize, in.Remaining())));
  if (in.Failed())
    return 0;

  TVehicle &vehicle = fuzz::KeptVehicle();
  SheetInput input;
  input.description = ParseDescription(json);
  const int s = LayerScale(layer);
  SheetSizes sizes{layer, 16, 7 * s, 8 * s, 9 * s};
  if (const auto &d = input.description) {
    const SheetSizes &given = d->sizes;
    if (given.length <= MaxLength && given.sideHeight <= MaxHeight * s &&
        given.width <= MaxWidth * s && given.frontHeight <= MaxHeight * s)
      sizes = {layer, given.length, given.sideHeight, given.width, given.frontHeight};
  }
  vehicle.Length = std::uint16_t(sizes.length);
  vehicle.SideHeight[layer] = std::uint16_t(sizes.sideHeight);
  vehicle.Width[layer] = std::uint16_t(sizes.width);
  vehicle.FrontHeight[layer] = std::uint16_t(sizes.frontHeight);

  const SheetLayout layout = LayOutSheet(vehicle, layer);
  input.colors = Picture(in, layout);
  input.types = Picture(in, layout);
  const AlphaRule rule = (data[0] & 2) ? AlphaRule::Threshold : AlphaRule::Refuse;
  const SheetWords words = ReadSheet(vehicle, layer, input, rule);
  if (!words.issue.Ok())
    return 0;
  PlaceSheet(vehicle, layer, words);

  const ViewSheet sheet = ExportSheet(vehicle, layer);
  SheetInput again;
  again.colors = sheet.colors;
  again.types = SheetPicture{layout.width, layout.height, {}};
  for (const std::uint8_t type : sheet.types)
    again.types->pixels.push_back(0xFF000000u | TypePalette[type]);
  again.description = sheet.description;
  const SheetWords back = ReadSheet(vehicle, layer, again, AlphaRule::Refuse);
  if (!back.issue.Ok() || back.views != words.views)
    std::abort();
  return 0;
}
