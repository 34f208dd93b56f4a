#pragma once

#include "core/model/document.h"

#include <QByteArrayView>

namespace kwy {

// The companion file (".uzz") of the older single-vehicle format, with the
// fleet names, information strings and flags. Texts are 8-bit characters of
// the OEM code page.
//
//   header        any bytes up to and including the first 0x1A
//   gap           3 bytes
//   index         (int16 != 0, int32) per fleet record, ended by an int16 0
//   fleet records one after the other:
//     3 x int16, uint16 vehicle record count, 22 name bytes (0-terminated
//     when shorter), 2 x int16, a table of 0-terminated strings ended by an
//     empty one, then per vehicle: int16, uint16 flags, 2 x int16, uint16
//     string numbers ended by 0xFFFF (the k-th gives information string k).

// Limits of the string table; longer strings keep their first characters,
// strings past the limit are read and unused.
inline constexpr int MaxUzzStrings = 30;
inline constexpr int MaxUzzStringLength = 60;

struct UzzReadResult {
  int indexEntries = 0;  // fleet records the index announces
  bool complete = false; // every record that was wanted was read whole
};

// Names the document's fleets and sets their vehicles' normal-layer flags and
// information strings from the file's records, record r for fleet r, as far
// as both go. A fleet without a record, or a vehicle beyond its fleet
// record's vehicle records, keeps what it has; surplus records are read past.
//
// Bad data: a string number beyond the table and string numbers past the
// fifth are ignored, and the record is still read to its end. A vehicle record
// count the remaining bytes cannot hold ends the reading; a file that ends
// early keeps the records read whole before.
UzzReadResult ReadUzzFile(QByteArrayView bytes, TDocument &doc);

} // namespace kwy
