#pragma once

// A document file of many empty fleets, the most blocks a file under the cap
// can hold: what a reader's checks must take in n log n steps.

#include "core/io/byte_writer.h"

#include <QByteArray>

#include <cstdint>

namespace kwy::test {

// The bytes of a document of `fleets` fleets without vehicles, each with an
// empty name, every table entry leading to a block of its own: 20 bytes a
// fleet.
inline QByteArray EmptyFleetsDocument(int fleets) {
  constexpr int EntryBytes = 6;
  constexpr int BlockBytes = 14;
  ByteWriter out;
  out.U8(0x1A);
  out.Bytes(QByteArrayView("\x46\x5A\xC7\x38", 4));
  out.U8(83);
  const qsizetype table = out.Pos();
  const qsizetype blocks = table + qsizetype(fleets) * EntryBytes + 2;
  for (int i = 0; i < fleets; ++i) {
    const auto tag = std::uint16_t(1 + i % 0xFFFF);
    out.U16(tag);
    const qsizetype after = out.Pos() + 4;
    out.U32(std::uint32_t(blocks + qsizetype(i) * BlockBytes - after));
  }
  out.U16(0);
  for (int i = 0; i < fleets; ++i) {
    out.U16(std::uint16_t(1 + i % 0xFFFF));
    out.U16(0);      // vehicles
    out.U32(0x8000); // category bits
    out.U32(1);      // string units: the name's terminator
    out.U16(0);      // the empty name
  }
  return out.Take();
}

} // namespace kwy::test
