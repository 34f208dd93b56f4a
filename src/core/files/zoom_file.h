#pragma once

#include "core/files/zoom_file_name.h"
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/io/folder_files.h"
#include "core/model/document.h"
#include "core/model/vehicle.h"
#include "core/platform/path_set.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kwy {

// Zoom graphics files: each present zoom layer of a vehicle lives beside the
// document in a file of its own, named after the document, the fleet index and
// the vehicle index (zoom_file_name.h).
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
// The zoom files a document just read has, looked up once for the memory
// check and the reading in its folder as listed: per layer, one path for each
// vehicle in reading order, empty where the vehicle has none. A vehicle's
// files are found under ZoomFileNumber. Where no regular file but something
// else (a folder, a pipe, a device) stands under a vehicle's name, that is
// found, so that its reading fails and the load names it.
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

} // namespace kwy
