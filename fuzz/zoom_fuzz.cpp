// The zoom record reader, as the document's zoom files and the game's zoom
// archives use it. Input: u8 (bit 0: zoom 4, else zoom 2), u16 the vehicle's
// length, then the record. A record that is read must come back the same
// once written.
#include "extent_compare.h"
#include "model_checks.h"

#include "core/files/zoom_file.h"

#include <cstdlib>

using namespace kwy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  ByteReader in(QByteArrayView(data, qsizetype(size)));
  const int layer = in.U8() & 1 ? LayerZoom4 : LayerZoom2;
  const std::uint16_t length = in.U16();
  if (in.Failed())
    return 0;

  TVehicle vehicle;
  vehicle.Length = length;
  if (ReadZoomRecord(in, vehicle, layer) != ZoomReadResult::Read) {
    if (vehicle.ZoomPresent[layer])
      std::abort(); // a refused record leaves no layer behind
    return 0;
  }
  fuzz::CheckVehicle(vehicle);

  ByteWriter out;
  WriteZoomRecord(out, vehicle, layer);
  TVehicle again;
  again.Length = length;
  ByteReader back(out.data());
  if (ReadZoomRecord(back, again, layer) != ZoomReadResult::Read || !back.AtEnd() ||
      again.Flags[layer] != (vehicle.Flags[layer] | FlagRunCoded) ||
      again.SideHeight[layer] != vehicle.SideHeight[layer] ||
      again.Width[layer] != vehicle.Width[layer] ||
      again.FrontHeight[layer] != vehicle.FrontHeight[layer] ||
      again.ZoomText[layer] != vehicle.ZoomText[layer] || !fuzz::SameExtents(vehicle, again, layer))
    std::abort();
  return 0;
}
