#pragma once

#include "core/files/zoom_file.h"
#include "core/io/byte_reader.h"
#include "core/model/document.h"
#include "core/platform/file_replace.h"
#include "core/platform/file_status.h"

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
// one box (the file error with the path) per failed path, in order, the first
// also giving the reason in `status`, and one for each zoom file a load could
// not read.
struct FileOutcome {
  bool ok = true;
  QStringList failedPaths;
  FileStatus status; // why failedPaths.first() failed
  // Zoom files found beside a document that loaded but that could not be
  // read, and why: their layers are left out. The load itself succeeded.
  std::vector<UnreadZoomFile> unreadableZoomFiles;
};

// Reads a whole document file into the empty document `doc` (information text
// and fleets; no zoom files). On a refusal `doc` is left empty, and the status
// says why: WrongSignature when no signature follows the information text;
// Damaged, at the first byte that cannot be right, when the bytes end early,
// hold counts the bytes cannot hold, sizes that put an extent outside its
// buffer, or fleet blocks that overlap; OutOfMemory when the machine cannot
// hold the vehicles a fleet claims.
FileStatus ParseDocument(QByteArrayView data, TDocument &doc);
// The memory the vehicles of the document in `data` would take once read
// (their normal layers made), from the vehicle counts of its fleet table,
// without making anything: each block counted once and only as far as its
// bytes can hold its vehicles. 0 without a signature.
std::uint64_t DocumentMemoryBytes(QByteArrayView data);
// ParseDocument for the bytes of a whole document, as a load reads them (for
// bytes from elsewhere, such as standard input, the same way): refused,
// before anything is made, when they are more than MaxDocumentFileBytes
// (TooLarge) or their vehicles would take more than the memory budget allows
// (OutOfMemory).
FileStatus ParseDocumentWithinLimits(const QByteArray &data, TDocument &doc);
// The bytes SaveDocument writes: version 83, UTF-16 strings, no extension
// words, every normal layer in the plain run encoding with 0x200 in its flags.
QByteArray DocumentBytes(const TDocument &doc);
// The name a document is written under before it replaces the old file:
// D:/data/set1.kwy -> D:/data/~set1.tmp.
QString TemporaryPath(const QString &documentPath);

// Reads doc.FileName into the empty document `doc`, then its zoom files. A
// save of the document cut short once its journal was written is completed
// first (FinishInterruptedSave), so that the document opens as the new one;
// when that fails (ok false, failedPaths holds the journal, status why) the
// document, which may be part old and part new, is not read. A
// file that cannot be opened, has a wrong signature, ends early or holds sizes
// that do not fit their buffers is refused whole (ok false, failedPaths holds
// doc.FileName, status why) and leaves `doc` empty; so is anything but a
// regular file, a file over MaxDocumentFileBytes (before it is read) and a
// document whose vehicles and zoom layers would take more than the memory
// budget allows (before they are made). A zoom file that cannot be read
// leaves its layer out and is named in unreadableZoomFiles. Never marks the
// document modified; a document read sets Named.
FileOutcome LoadDocument(TDocument &doc);

// Writes `doc` to doc.FileName and its zoom files in an order that a crash
// at any point cannot break: a journal of an earlier save cut short is
// completed first; then the new document file and every zoom file that needs
// it are written under their temporary names (StageReplacement), and the
// zoom files no longer needed are worked out; then the journal that lists
// what is left (journal_file.h) is written and flushed; then the zoom files
// are put in place, then the document file, then the unused zoom files are
// deleted, and the journal is removed. Until the journal is on the disk no
// file at its final name has changed, so the old document opens whole; from
// then on the next load completes the save, so the new one does. On success
// clears Modified and sets Named.
//
// A document whose bytes would exceed MaxDocumentFileBytes fails (TooLarge)
// with doc.FileName, and so does a document file that may not be replaced
// (not a regular file; read-only unless `readOnly` allows it), with nothing
// written. A temporary file, a zoom file or the journal that cannot be written
// fails with its path and changes no file at its final name. A journal of an
// earlier save that cannot be completed fails with the journal's path. A
// failed replacement fails with the path of the file it was to replace and
// leaves the journal, which the next load or save completes. A zoom file that
// must go but cannot be deleted fails with its path. A failure leaves
// Modified as it was (set, for any document with unsaved changes). The status
// tells why the first failed path failed.
FileOutcome SaveDocument(TDocument &doc, ReadOnlyFiles readOnly = ReadOnlyFiles::Refuse);

// Save As: the document takes `path` as its name, forgets its zoom files (so
// every zoom file is written under the new name and none is deleted), and is
// saved. When the document file cannot be written under `path`, the document
// keeps its old name, its named state and its zoom files (and its vehicles
// what they knew of them), and the failure names `path`, the file the user
// chose, whatever part of the writing failed. Once the document file is
// written the document has the new name, even when an unused zoom file then
// cannot be deleted.
FileOutcome SaveDocumentAs(TDocument &doc, const QString &path,
                           ReadOnlyFiles readOnly = ReadOnlyFiles::Refuse);

} // namespace kwy
