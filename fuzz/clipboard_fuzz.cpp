// The clipboard records of a vehicle and of a fleet. Input: a mode byte (bit
// 0: a fleet record, bit 1: the record loses its last byte), then the record
// in the compact form of clipboard_input.h. A record that is read must write
// back to a record that reads the same again.
#include "clipboard_input.h"
#include "model_checks.h"

#include <cstdlib>

using namespace kwy;

namespace {

template <typename Record, typename Write, typename Read>
void ExpectStableWriting(const Record &record, Write write, Read read) {
  ByteWriter first;
  write(first, record);
  ByteReader in(first.data());
  const auto again = read(in);
  if (!again || !in.AtEnd())
    std::abort();
  ByteWriter second;
  write(second, *again);
  if (second.data() != first.data())
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1)
    return 0;
  const bool isFleet = data[0] & 1;
  ByteReader compact(QByteArrayView(data + 1, qsizetype(size - 1)));
  fuzz::ClipboardExpander expander(compact);
  QByteArray record = isFleet ? expander.Fleet() : expander.Vehicle();
  if (data[0] & 2)
    record.chop(1);

  ByteReader in(record);
  if (isFleet) {
    const auto fleet = ReadFleetRecord(in);
    if (!fleet)
      return 0;
    if (fleet->Name.size() > MaxFleetNameLength)
      std::abort();
    for (const auto &v : fleet->Vehicles)
      fuzz::CheckVehicle(*v);
    if (FleetRecordSize(*fleet) != in.Pos())
      std::abort();
    ExpectStableWriting(*fleet, WriteFleetRecord, ReadFleetRecord);
  } else {
    const auto vehicle = ReadVehicleRecord(in);
    if (!vehicle)
      return 0;
    fuzz::CheckVehicle(*vehicle);
    if (VehicleRecordSize(*vehicle) != in.Pos())
      std::abort();
    ExpectStableWriting(*vehicle, WriteVehicleRecord, ReadVehicleRecord);
  }
  return 0;
}
