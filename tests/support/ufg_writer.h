#pragma once

// Writes small files of the older single-vehicle format (a ".ufg" graphics
// file and its ".uzz" companion) for tests and seed corpora. Header only; it
// needs nothing but the core's ByteWriter.

#include "core/io/byte_writer.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace kwy::testing {

inline constexpr int UfgLargeTileBytes = 14 * 8;
inline constexpr int UfgSmallTileBytes = 4 * 8;

// One vehicle's four rows of cell bytes, each as long as the vehicle has cells.
struct UfgVehicle {
  std::array<QByteArray, 4> rows;
};

struct UfgFleet {
  std::vector<UfgVehicle> vehicles;
  std::vector<QByteArray> largeTiles; // UfgLargeTileBytes each
  std::vector<QByteArray> smallTiles; // UfgSmallTileBytes each
  int storedVehicleCount = -1;        // -1: vehicles.size()
};

struct UfgFile {
  QByteArray header = "Graphics of an older set\r\n";
  std::vector<UfgFleet> fleets;
  int indexEntries = -1; // -1: fleets.size()
};

struct UzzVehicle {
  std::uint16_t flags = 0;
  std::vector<std::uint16_t> strings; // string numbers, before the end value
};

struct UzzFleet {
  QByteArray name;                 // at most 22 bytes, OEM characters
  std::vector<QByteArray> strings; // the string table, none empty
  std::vector<UzzVehicle> vehicles;
  int storedVehicleCount = -1; // -1: vehicles.size()
};

struct UzzFile {
  std::vector<UzzFleet> fleets;
  int indexEntries = -1; // -1: fleets.size()
};

namespace detail {
inline void WriteIndex(ByteWriter &out, int entries) {
  for (int i = 0; i < entries; ++i) {
    out.I16(std::int16_t(i + 1));
    out.U32(std::uint32_t(0x100 * (i + 1)));
  }
  out.I16(0);
}
inline int Count(int stored, std::size_t actual) { return stored < 0 ? int(actual) : stored; }
} // namespace detail

inline QByteArray WriteUfg(const UfgFile &file) {
  ByteWriter out;
  out.Bytes(file.header);
  out.U8(0x1A);
  out.Bytes("\1\2\3\4\5");
  detail::WriteIndex(out, detail::Count(file.indexEntries, file.fleets.size()));
  for (const UfgFleet &fleet : file.fleets) {
    out.I16(7);
    out.U16(std::uint16_t(fleet.largeTiles.size() ^ 0x8000));
    out.U16(std::uint16_t(fleet.smallTiles.size()));
    out.U16(std::uint16_t(detail::Count(fleet.storedVehicleCount, fleet.vehicles.size())));
    out.I16(9);
    out.Bytes(QByteArray("fleet", 6)); // a skipped text with its 0
    for (const UfgVehicle &vehicle : fleet.vehicles) {
      out.U8(std::uint8_t(vehicle.rows[0].size()));
      for (const QByteArray &row : vehicle.rows)
        out.Bytes(row);
    }
    for (const QByteArray &tile : fleet.largeTiles)
      out.Bytes(tile);
    for (const QByteArray &tile : fleet.smallTiles)
      out.Bytes(tile);
  }
  return out.Take();
}

inline QByteArray WriteUzz(const UzzFile &file) {
  ByteWriter out;
  out.Bytes("Strings of an older set\r\n");
  out.U8(0x1A);
  out.Bytes("\1\2\3");
  detail::WriteIndex(out, detail::Count(file.indexEntries, file.fleets.size()));
  for (const UzzFleet &fleet : file.fleets) {
    for (int i = 0; i < 3; ++i)
      out.I16(std::int16_t(i + 1));
    out.U16(std::uint16_t(detail::Count(fleet.storedVehicleCount, fleet.vehicles.size())));
    QByteArray name = fleet.name.left(22);
    name.resize(22, '\0');
    out.Bytes(name);
    out.I16(4);
    out.I16(5);
    for (const QByteArray &text : fleet.strings) {
      out.Bytes(text);
      out.U8(0);
    }
    out.U8(0);
    for (const UzzVehicle &vehicle : fleet.vehicles) {
      out.I16(6);
      out.U16(vehicle.flags);
      out.I16(7);
      out.I16(8);
      for (std::uint16_t number : vehicle.strings)
        out.U16(number);
      out.U16(0xFFFF);
    }
  }
  return out.Take();
}

} // namespace kwy::testing
