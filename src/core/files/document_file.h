#pragma once

#include "core/files/zoom_file.h"
#include "core/io/byte_reader.h"
#include "core/io/folder_files.h"
#include "core/model/document.h"
#include "core/platform/file_status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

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
// The bytes a save writes: version 83, UTF-16 strings, no extension
// words, every normal layer in the plain run encoding with 0x200 in its flags.
QByteArray DocumentBytes(const TDocument &doc);
// What a refused read leaves: the document as empty as it was given (no
// fleets, no information text, no zoom files listed).
void EmptyDocument(TDocument &doc);

// Reads doc.FileName into the empty document `doc`, then its zoom files as
// `folder`, the document's folder listed, holds them. A file that cannot be
// opened, has a wrong signature, ends early or holds sizes that do not fit
// their buffers is refused whole (ok false, failedPaths holds doc.FileName,
// status why) and leaves `doc` empty; so is anything but a regular file, a
// file over MaxDocumentFileBytes (before it is read) and a document whose
// vehicles and zoom layers would take more than the memory budget allows
// (before they are made). A zoom file that cannot be read leaves its layer
// out and is named in unreadableZoomFiles. Never marks the document
// modified; a document read sets Named. An open goes through LoadDocument
// (document_open.h), which first completes a save cut short.
//
// `choose`, when given, cuts the zoom files found down to those the reader
// needs, with their bytes, before their memory is asked for: the others are
// neither read nor named.
using ZoomFileChoice = std::function<void(const TDocument &, ZoomFilesToLoad &)>;
FileOutcome ReadDocumentFiles(TDocument &doc, const FolderFiles &folder,
                              const ZoomFileChoice &choose = {});

} // namespace kwy
