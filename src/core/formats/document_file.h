#pragma once

#include "core/io/byte_reader.h"
#include "core/io/file_status.h"
#include "core/model/document.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace kwy {

// The document file (.kwy), little-endian:
//
//   information text, 8-bit ANSI, then 0x1A
//   signature 46 5A C7 38, version byte (83 when written)
//   fleet table: per fleet u16 tag (4000 + index), u32 offset from the byte
//     after the offset to the fleet's block; ended by u16 0
//   per fleet block: u16 tag, u16 vehicle count n, u32 category bits
//     (0x8000), u32 count of the string units that follow, the fleet name,
//     5 x n information strings, then n vehicle records
//
// Strings are zero-terminated UTF-16 from version 80 on, 8-bit ANSI below.
// A vehicle record: u8 number, u16 length, side height, width, front height,
// u32 flags, from version 85 on two u16 extension words A and B, u8 steam
// count, 3 x count i16 steam values, then the normal layer's graphics (run
// encoding with flag 0x200, extended when also A >= 901 and B >= 5; legacy
// encoding without it). The zoom layers live in zoom files beside it.

// Reads the head a vehicle record starts with, here and in the game's
// catalogue: number, length and the normal layer's sizes and flags.
void ReadVehicleHead(ByteReader &in, TVehicle &v);

// What a load or save tells the window that asked for it. The windows show
// one box (the file error with the path) per failed path, in order; the first
// also gives the reason in `status`.
struct FileOutcome {
  bool ok = true;
  QStringList failedPaths;
  FileStatus status; // why failedPaths.first() failed
};

// Reads a whole document file into the empty document `doc` (information text
// and fleets; no zoom files). On a refusal `doc` is left empty, and the status
// says why: WrongSignature when no signature follows the information text;
// Damaged, at the first byte that cannot be right, when the bytes end early,
// hold counts the bytes cannot hold, sizes that put an extent outside its
// buffer, or fleet blocks that overlap; OutOfMemory when the machine cannot
// hold the vehicles a fleet claims.
FileStatus ParseDocument(QByteArrayView data, TDocument &doc);
// The bytes SaveDocument writes: version 83, UTF-16 strings, no extension
// words, every normal layer in the plain run encoding with 0x200 in its flags.
QByteArray DocumentBytes(const TDocument &doc);
// The name a document is written under before it replaces the old file:
// D:/data/set1.kwy -> D:/data/~set1.tmp.
QString TemporaryPath(const QString &documentPath);

// Reads doc.FileName into the empty document `doc`, then its zoom files. A
// file that cannot be opened, has a wrong signature, ends early or holds sizes
// that do not fit their buffers is refused whole (ok false, failedPaths holds
// doc.FileName, status why) and leaves `doc` empty. Never marks the document modified; a
// document read sets Named.
FileOutcome LoadDocument(TDocument &doc);

// Writes `doc` to doc.FileName through the temporary file beside it, replaced
// atomically, then the zoom files that need it. On success clears Modified
// and sets Named. A temporary file that cannot be written fails with its path
// and changes nothing; a failed replacement fails with doc.FileName, leaves
// the temporary file and writes no zoom files; a zoom file that cannot be
// written fails with its path. A failure leaves Modified as it was (set, for
// any document with unsaved changes). The status tells why the first failed
// path could not be written.
FileOutcome SaveDocument(TDocument &doc);

// Save As: the document takes `path` as its name, forgets its zoom files (so
// every zoom file is written under the new name and none is deleted), and is
// saved. When the document file cannot be written under `path`, the document
// keeps its old name, its named state and its zoom files, and the failure
// names `path`, the file the user chose, whatever part of the writing failed.
// Once the document file is written the document has the new name, even when
// a zoom file then fails.
FileOutcome SaveDocumentAs(TDocument &doc, const QString &path);

} // namespace kwy
