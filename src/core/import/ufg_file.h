#pragma once

#include "core/model/document.h"

#include <QByteArrayView>

namespace kwy {

// The graphics file (".ufg") of the older single-vehicle format. Each vehicle
// is a row of cells 8 pixels wide; each cell names a tile of 8-bit palette
// codes shared within its fleet record:
//
//   header        text up to the first 0x1A (ANSI code page)
//   gap           5 bytes
//   index         (int16 != 0, int32) per fleet, ended by an int16 0
//   fleet records one per index entry:
//     int16, uint16 large tile count (bit 15 inverted), uint16 small tile
//     count, uint16 vehicle count N, int16, bytes up to and including a 0,
//     N vehicle cell records: uint8 L, then four rows of L cell bytes,
//     large tiles (14 rows of 8 codes), small tiles (4 rows of 8 codes).
//
// A cell byte holds a tile number in its low six bits and two marks in bits
// 0x80 and 0x40; rows 0 and 2 name large tiles (right and left side), rows 1
// and 3 small ones (the two roofs). Row 0's marks place a steam point.

// Characters of the header kept as the document's information text.
inline constexpr int MaxUfgHeaderLength = 2047;
// Cells of 8 pixels that fit a side view's buffer; further cells are dropped.
inline constexpr int MaxUfgCells = MaxLength / 8;

struct UfgReadResult {
  int indexEntries = 0;  // fleets the index announces
  bool complete = false; // every announced record was read whole
};

// Appends the file's fleets to `doc` and sets its information text. Each
// fleet is named "???" and each vehicle's Info[0] is "???" until the
// companion file names them. The normal layer gets both sides and both roofs
// from the tiles; the rest stays transparent.
//
// Bad data: a vehicle longer than MaxUfgCells keeps its first cells, a cell
// naming a tile its fleet record lacks stays transparent, and the rest of the
// record is still read past. A vehicle count the remaining bytes cannot hold
// ends the reading before anything is made for it; a file that ends early
// keeps what was read whole (tiles cut short leave their cells transparent).
UfgReadResult ReadUfgFile(QByteArrayView bytes, TDocument &doc);

} // namespace kwy
