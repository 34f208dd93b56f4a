// The game's standard zoom archives, read for the vehicles of one set.
// Input: u8 (bit 0: kolp.fz4, else kolp.fz2), u16 set number, u8 vehicle
// count (at most 16), per vehicle u8 number and u8 length, then the archive.
// The vehicles are as the catalogue reader makes them: their normal layer fits.
#include "model_checks.h"

#include "core/import/zoom_archive.h"

using namespace kwy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  ByteReader in(QByteArrayView(data, qsizetype(size)));
  const int layer = in.U8() & 1 ? LayerZoom4 : LayerZoom2;
  const std::uint16_t set = in.U16();
  const int count = in.U8() % 17;
  std::vector<std::unique_ptr<TVehicle>> vehicles;
  for (int i = 0; i < count; ++i) {
    auto v = std::make_unique<TVehicle>();
    v->Number = in.U8();
    v->Length = in.U8();
    vehicles.push_back(std::move(v));
  }
  if (in.Failed())
    return 0;
  ReadStandardZoom(QByteArrayView(data, qsizetype(size)).sliced(in.Pos()), set, layer, vehicles);
  for (const auto &v : vehicles)
    fuzz::CheckVehicle(*v);
  return 0;
}
