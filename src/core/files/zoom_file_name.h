#pragma once

#include "core/io/folder_files.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace kwy {

// How the zoom files of a document are named: beside the document, after its
// name without the extension, the fleet index and the vehicle's number, each
// of at least two digits, and the layer's extension:
//
//   set1.kwy, fleet 0, vehicle 3, zoom 2 -> set1-00-03.fz2   (zoom 4: .fz4)
//
// Zoom 2 files of older programs end in ".fzz"; they are read and replaced,
// never written. A save names each file after its vehicle's position in the
// fleet; a load finds it under the number the vehicle's record stores
// (ZoomFileNumber). The names are built (ZoomFilePath) and recognised
// (ZoomFileOf) from the one description in zoom_file_name.cpp.
//
// A set renamed where file names ignore letter case keeps its zoom files
// under the old spelling: EXAMPLE.KWY beside EXAMPLE-00-01.FZ2, Mixed.kwy
// beside mixed-00-01.fz2. Where no file has a zoom file's exact name, the
// one file whose name differs from it only in letter case holds it, unless
// another document of the folder (a ".kwy" file) has that name for its own,
// in any letter case: beside MySet.kwy, myset-00-01.fz2 stays myset.kwy's. A save writes the
// layer under the document's own spelling and removes the old file
// (ZoomFileSpelling decides, zoom_save.h acts).

// Which extension of a layer a name carries.
enum class ZoomNameForm { Current, Older };

// What a zoom file's name says: whose layer it holds.
struct ZoomFileKey {
  int fleet = 0;
  int vehicle = 0; // the number in the name
  int layer = 0;   // LayerZoom2 or LayerZoom4
  ZoomNameForm form = ZoomNameForm::Current;
};

// The document path without its file name's extension, "-ff-vv" appended;
// empty when `fleet` or `vehicle` is -1.
QString ZoomBaseName(const QString &documentPath, int fleet, int vehicle);
// ".fz4" for layer 0, ".fz2" for layer 1.
QString ZoomExtension(int layer);
// The extensions of `layer`, the current first, then the older (zoom 2 only):
// the order in which a load looks for a vehicle's file.
QStringList ZoomExtensions(int layer);

// The zoom file `key` names beside the document at `documentPath`.
QString ZoomFilePath(const QString &documentPath, const ZoomFileKey &key);
// Whether `path` is one of the zoom files of the document at `documentPath`,
// and whose: the document's name, "-ff-vv" of at least two digits each and
// a zoom extension, in the document's folder (letter case as the file system
// compares it). A number too long for an int reads as the largest int, a
// position no vehicle has.
std::optional<ZoomFileKey> ZoomFileOf(const QString &path, const QString &documentPath);
// ZoomFileOf, and also a file of the document's in other letter case that
// no other document of `folder`, the document's folder, has for its own.
std::optional<ZoomFileKey> ZoomFileOf(const QString &path, const QString &documentPath,
                                      const FolderFiles &folder);

// The file of `folder` that holds the zoom file `name` (a bare name as
// ZoomFilePath makes it): `name` itself where the folder has it; else the one
// file whose name differs from it only in letter case, when exactly one does
// and no other document of the folder has that name for its own; else empty.
QString ZoomFileSpelling(const FolderFiles &folder, const QString &name);

// The number a vehicle's zoom files are found under when the document is
// loaded: the number its record stores. That takes 8 bits, and the writer
// stores the position in them; from position 256 on the upper bits come from
// the position, so that every vehicle finds the files it was saved with.
int ZoomFileNumber(std::size_t position, int storedNumber);

} // namespace kwy
