#pragma once

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/io/folder_files.h"
#include "core/model/document.h"
#include "core/model/vehicle.h"
#include "core/platform/file_replace.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kwy {

// Zoom graphics files: each present zoom layer of a vehicle lives beside the
// document in a file of its own, named after the document, the fleet index and
// the vehicle index: set1.kwy, fleet 0, vehicle 3, zoom 2 -> set1-00-03.fz2.
//
// A zoom record (the whole of a zoom file; the game's zoom archives hold them
// one after another), little-endian:
//
//   header text, 8-bit            "Zoom" + digit + " Graphics file created with ..."
//   0x1A
//   "FZG", the scale digit, 0x03
//   form byte                     0x85 (written); 0x83 the older form
//   0x85: u16 0, u32 flags        0x83: one reserved byte
//   u16 length                    Length x scale; must match the vehicle
//   u16 side height, width, front height
//   0x85: u16 0xFFFE              0x83: u16 flags (upper bits 0)
//   text, zero-terminated         0x85: UTF-16; 0x83: 8-bit
//   graphics                      run encoding with 0x200 in the flags, else legacy

// Result codes of the zoom readers. No caller acts on them beyond "read or not".
enum class ZoomReadResult : int {
  Read = 0,
  AlreadyPresent = 1, // only ReadZoomFile: nothing was read
  CannotOpen = 2,     // only ReadZoomFile
  WrongSignature = 3, // also a record that ends early, holds sizes its buffers cannot take, or
                      // needs more memory than there is
  WrongLength = 4,    // the stored length is not Length x LayerScale(layer)
};

// The document path without its file name's extension, "-ff-vv" appended;
// empty when `fleet` or `vehicle` is -1.
QString ZoomBaseName(const QString &documentPath, int fleet, int vehicle);
// ".fz4" for layer 0, ".fz2" for layer 1.
QString ZoomExtension(int layer);
// base + ZoomExtension(layer) when that file exists; for layer 1 otherwise the
// older base + ".fzz"; else empty.
QString FindZoomFile(const QString &base, int layer);

ZoomReadResult ReadZoomFile(TVehicle &vehicle, const QString &path, int layer);
// Reads the record at the reader's position into zoom layer `layer` and, when
// it was read, leaves the reader right after it. A record refused once the
// layer was made (ends early, sizes too large) leaves the layer absent; a
// record refused for its length (code 4) has already set Flags[layer].
ZoomReadResult ReadZoomRecord(ByteReader &in, TVehicle &vehicle, int layer);

// The zoom file of a present layer, always in the 0x85 form with 0x200 added
// to the flags.
void WriteZoomRecord(ByteWriter &out, const TVehicle &vehicle, int layer);
// Writes the zoom file through a temporary file beside it and clears
// ZoomModified[layer]; false, with the old file untouched, when that fails.
// With FolderFlush::Deferred the caller flushes the folder once it has
// replaced all the files it writes there.
bool WriteZoomFile(TVehicle &vehicle, const QString &path, int layer,
                   FolderFlush flush = FolderFlush::Now);

// The zoom files a document just read has, looked up once for the memory
// check and the reading: per layer, one path for each vehicle in reading
// order, empty where the vehicle has none. A vehicle's files are found under
// its stored Number; from position 256 on, which 8 bits cannot store, under
// the position's upper bits with the stored number as the lower 8.
struct ZoomFilesToLoad {
  std::array<std::vector<QString>, ZoomLayerCount> paths;
  // The memory the layers of all found files would take.
  std::uint64_t bytes = 0;
};
ZoomFilesToLoad FindZoomFilesToLoad(const TDocument &doc);
// Reads the found zoom files of `layer` and records those that were read in
// doc.ZoomFileLists[layer]. A layer read from a file counts as written under
// that file's name (ZoomFilePos = fleet index and the number it was found
// under).
void LoadZoomFiles(TDocument &doc, const ZoomFilesToLoad &found, int layer);
// The document's folder as WriteZoomFiles looks into it, listed once per
// save after the document file was written.
FolderFiles ListDocumentFolder(const TDocument &doc);
// After the document file was written: writes the zoom files of `layer` that
// changed, are new, are missing from `folder` or belong to a vehicle that
// moved. Once all of them are written, deletes this document's recorded files
// that no vehicle uses any more and, at every position whose vehicle has no
// such layer, the files under the position's name that loading would read
// into it, so that the saved document loads back with the same layers.
// Returns the paths that could not be written or, of those that had to go,
// deleted. The files are replaced without flushing the folder, which the
// caller does once after the last.
QStringList WriteZoomFiles(TDocument &doc, const FolderFiles &folder, int layer);

} // namespace kwy
