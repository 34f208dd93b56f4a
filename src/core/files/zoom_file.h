#pragma once

#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/io/folder_files.h"
#include "core/model/document.h"
#include "core/model/vehicle.h"
#include "core/platform/file_replace.h"
#include "core/platform/path_set.h"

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

// Reads the zoom file at `path` into layer `layer`. Only a regular file of
// at most MaxZoomFileBytes(layer) is read: anything else cannot be opened
// (code 2).
ZoomReadResult ReadZoomFile(TVehicle &vehicle, const QString &path, int layer);
// Reads the record at the reader's position into zoom layer `layer` and, when
// it was read, leaves the reader right after it. A record refused once the
// layer was made (ends early, sizes too large) leaves the layer absent; a
// record refused for its length (code 4) has already set Flags[layer].
ZoomReadResult ReadZoomRecord(ByteReader &in, TVehicle &vehicle, int layer);

// The zoom file of a present layer, always in the 0x85 form with 0x200 added
// to the flags.
void WriteZoomRecord(ByteWriter &out, const TVehicle &vehicle, int layer);
// The temporary file a zoom file is written to before it replaces the file:
// D:/data/set1-00-03.fz2 -> D:/data/~set1-00-03.fz2.tmp.
QString ZoomTemporaryPath(const QString &zoomFilePath);
// Writes the zoom file through a temporary file beside it (WriteReplacing)
// and clears ZoomModified[layer]; false, with the old file untouched and the
// reason in `problem` when one is given, when that fails. With
// FolderFlush::Deferred the caller flushes the folder once it has replaced
// all the files it writes there.
bool WriteZoomFile(TVehicle &vehicle, const QString &path, int layer,
                   FolderFlush flush = FolderFlush::Now,
                   ReadOnlyFiles readOnly = ReadOnlyFiles::Refuse, FileProblem *problem = nullptr);

// The zoom files a document just read has, looked up once for the memory
// check and the reading in its folder as listed: per layer, one path for each
// vehicle in reading order, empty where the vehicle has none. A vehicle's
// files are found under its stored Number; from position 256 on, which 8 bits
// cannot store, under the position's upper bits with the stored number as the
// lower 8.
struct ZoomFilesToLoad {
  std::array<std::vector<QString>, ZoomLayerCount> paths;
  // The memory the layers of all found files would take.
  std::uint64_t bytes = 0;
};
ZoomFilesToLoad FindZoomFilesToLoad(const TDocument &doc, const FolderFiles &folder);
// A zoom file found for a vehicle of a document that could not be read, and
// why: it could not be opened, it is not a zoom record of the layer or it is
// damaged (WrongSignature), or it holds the layer of a vehicle of another
// length (WrongLength: the length it stores and the one the vehicle has,
// both in the layer's scale), such as a file left by a vehicle that stood at
// that place before.
struct UnreadZoomFile {
  QString path;
  ZoomReadResult result = ZoomReadResult::WrongSignature;
  int storedLength = 0;
  int vehicleLength = 0;

  bool operator==(const UnreadZoomFile &) const = default;
};

// Reads the found zoom files of `layer` and records those that were read in
// doc.ZoomFileLists[layer]. A layer read from a file counts as written under
// that file's name (ZoomFilePos = fleet index and the number it was found
// under). Returns the found files that could not be read, whose layers are
// left out.
std::vector<UnreadZoomFile> LoadZoomFiles(TDocument &doc, const ZoomFilesToLoad &found, int layer);
// The document's folder as a load and a save look into it, listed once
// before the first file is read or written.
FolderFiles ListDocumentFolder(const TDocument &doc);

// Whether `path` is one of the zoom files of `layer` of the document at
// `documentPath`: the document's name with "-ff-vv" and a zoom extension
// (".fzz" too for zoom 2), in the document's folder.
bool BelongsToDocument(const QString &path, const QString &documentPath, int layer);

// A save writes every zoom file it needs under its temporary name before it
// changes any file at its final name, and works out which files must go
// before that too; its journal then lists the renames and the deletions (see
// SaveDocument).

// A zoom file of a save, written under its temporary name.
struct StagedZoomFile {
  StagedFile file;
  TVehicle *vehicle = nullptr;
  int layer = LayerZoom2;
  std::array<std::int8_t, 2> position{}; // fleet and vehicle index
};

// What becomes of a zoom file of the document's lists that the new document
// does not use, or of a file under the name of a position without the layer.
enum class ZoomRemovalKind {
  Forget,   // not this document's file: only dropped from the list
  Quiet,    // deleted; if that fails it stays in the list for the next save
  Reported, // deleted; if that fails the save says so (loading would read it)
};
struct ZoomRemoval {
  QString path;
  int layer = LayerZoom2;
  ZoomRemovalKind kind = ZoomRemovalKind::Quiet;
};

struct ZoomSave {
  std::vector<StagedZoomFile> staged;
  QStringList failed;                           // files that could not be staged
  FileProblem firstProblem = FileProblem::None; // why failed.first() could not
  std::vector<ZoomRemoval> removals;
};

// Stages the zoom files of `layer` that changed, are new, are missing from
// `folder` or belong to a vehicle that moved; adds them, or the files that
// could not be staged, to `save`. A layer whose file could not be staged is
// marked changed, so that the next save tries again; nothing else of the
// document changes.
void StageZoomFiles(TDocument &doc, const FolderFiles &folder, int layer, ReadOnlyFiles readOnly,
                    ZoomSave &save);
// Works out, for once the new document file is in place, what goes of
// `layer`: this document's recorded files that no vehicle uses any more and,
// at every position whose vehicle has no such layer, the files under the
// position's name that loading would read into it, so that the saved
// document loads back with the same layers. Adds them to `save`.
void PlanZoomRemovals(const TDocument &doc, const FolderFiles &folder, int layer, ZoomSave &save);
// Once the staged files are in place: each vehicle's layer counts as written
// there, and the lists hold the files.
void RecordZoomFilesPlaced(TDocument &doc, const ZoomSave &save);
// Once the removals ran: what went, and what does not belong to the document,
// leaves the lists. `kept` are the files that could not be deleted; returns
// those of them the save must report.
QStringList RecordZoomRemovals(TDocument &doc, const ZoomSave &save, const PathSet &kept);

} // namespace kwy
