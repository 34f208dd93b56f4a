#include "core/import/uzz_file.h"

#include "core/import/fleet_index.h"
#include "core/io/byte_reader.h"
#include "core/platform/code_page.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace kwy {

namespace {

constexpr char HeaderEnd = 0x1A;
constexpr int HeaderGapBytes = 3;
constexpr int FleetNameBytes = 22;
constexpr std::uint16_t StringListEnd = 0xFFFF;
// int16, flags, 2 x int16 and the end of the string numbers.
constexpr int MinVehicleRecordBytes = 10;

// The bits of a stored flags word that carry over into the normal layer's.
constexpr std::uint16_t KeptFlags = FlagSingleEnded | FlagRev | FlagMotorized;

QString FleetName(QByteArrayView bytes) {
  const qsizetype end = bytes.indexOf('\0');
  return FromOem(end < 0 ? bytes : bytes.first(end));
}

QStringList ReadStringTable(ByteReader &in) {
  QStringList table;
  for (;;) {
    const QByteArrayView bytes = in.TakeUntil('\0');
    if (bytes.isEmpty() || in.Failed())
      break;
    if (table.size() < MaxUzzStrings)
      table.append(FromOem(bytes.first(std::min(bytes.size(), qsizetype(MaxUzzStringLength)))));
  }
  return table;
}

// Reads one vehicle record and applies it to `vehicle` (null for a surplus
// record). A record cut short by the end of the file changes nothing.
void ReadVehicleRecord(ByteReader &in, const QStringList &table, TVehicle *vehicle) {
  in.Skip(2);
  const std::uint16_t flags = in.U16();
  in.Skip(4);
  // Null where the number is beyond the table: that string stays as it is.
  std::array<QString, InfoCount> info;
  int k = 0;
  for (std::uint16_t number = in.U16(); number != StringListEnd && in.Ok(); number = in.U16())
    if (k < InfoCount) {
      if (number < table.size())
        info[k] = table[number];
      ++k;
    }
  if (in.Failed() || !vehicle)
    return;
  vehicle->Flags[LayerNormal] = FlagRunCoded | (flags & KeptFlags);
  for (k = 0; k < InfoCount; ++k)
    if (!info[k].isNull())
      vehicle->Info[k] = info[k];
}

void ReadFleetRecord(ByteReader &in, TFleet &fleet) {
  in.Skip(6);
  const int records = in.U16();
  const QByteArrayView name = in.Take(FleetNameBytes);
  in.Skip(4);
  if (in.Failed())
    return;
  fleet.Name = FleetName(name);
  const QStringList table = ReadStringTable(in);
  if (!in.CanHold(std::uint64_t(records), MinVehicleRecordBytes)) {
    in.Fail();
    return;
  }
  for (int k = 0; k < records && in.Ok(); ++k) {
    TVehicle *vehicle = k < int(fleet.Vehicles.size()) ? fleet.Vehicles[k].get() : nullptr;
    ReadVehicleRecord(in, table, vehicle);
  }
}

} // namespace

UzzReadResult ReadUzzFile(QByteArrayView bytes, TDocument &doc) {
  UzzReadResult result;
  ByteReader in(bytes);
  in.TakeUntil(HeaderEnd);
  in.Skip(HeaderGapBytes);
  result.indexEntries = CountFleetIndexEntries(in);
  const int records = std::min(result.indexEntries, int(doc.Fleets.size()));
  for (int f = 0; f < records && in.Ok(); ++f)
    ReadFleetRecord(in, *doc.Fleets[f]);
  result.complete = in.Ok();
  return result;
}

} // namespace kwy
