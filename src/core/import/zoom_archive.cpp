/*
 * Walks an archive's index for the key words of one set and passes each matching record, with its
 * vehicle, to ReadZoomRecord. A second reader is made for each record, so a record that runs past
 * the end does not fail or move the index scan.
 */
#include "core/import/zoom_archive.h"

#include "core/files/zoom_file.h"

#include <algorithm>

namespace kwy {

bool ReadStandardZoom(QByteArrayView archive, std::uint16_t set, int layer,
                      const std::vector<std::unique_ptr<TVehicle>> &vehicles,
                      const CatalogueProgress &progress) {
  ByteReader in(archive);
  in.TakeUntil('\x1A');
  const QByteArray signature = QByteArray("FZX") + char('0' + LayerScale(layer));
  if (in.Take(signature.size()) != signature || in.Failed())
    return false;

  std::size_t read = 0;
  while (read < vehicles.size()) {
    const std::uint32_t word = in.U32();
    if (in.Failed() || word == 0)
      break;
    // Key word 0x1235 gives set 0x123 and vehicle 5; bits above 19 play no part until the whole
    // word is compared at the record.
    if (((word >> 4) & 0xFFFF) != set)
      continue;
    if (progress)
      progress(set);
    const auto vehicle = std::find_if(vehicles.begin(), vehicles.end(),
                                      [&](const auto &v) { return v->Number == (word & 0xF); });
    if (vehicle == vehicles.end())
      continue;
    const std::int64_t distance = in.I32();
    if (in.Failed())
      break;
    const std::int64_t start = in.Pos() + distance;
    // The distance is signed, so the sum can also fall before the first byte; such an entry is
    // passed over.
    if (start < 0 || start > archive.size())
      continue;
    ByteReader record(archive);
    record.Seek(qsizetype(start));
    if (record.U32() != word || record.Failed())
      continue;
    record.Skip(8);
    ReadZoomRecord(record, **vehicle, layer);
    ++read;
  }
  return true;
}

} // namespace kwy
