#pragma once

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

// A save writes every zoom file it needs under its temporary name before it
// changes any file at its final name, and works out which files must go
// before that too; its journal then lists the renames and the deletions (see
// document_save.h).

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

// A zoom file that a file system ignoring letter case holds under another
// spelling of the name the save gives it (a set renamed there): the same
// file, respelled once the save has put everything in place.
struct ZoomRespelling {
  QString from;
  QString to;
};

struct ZoomSave {
  std::vector<StagedZoomFile> staged;
  QStringList failed;                           // files that could not be staged
  FileProblem firstProblem = FileProblem::None; // why failed.first() could not
  std::vector<ZoomRemoval> removals;
  std::vector<ZoomRespelling> respellings;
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
//
// A recorded file in other letter case (ZoomFileSpelling) goes like any
// other once the layer is written under the document's spelling; where the
// file system ignores letter case it is the very file written, and is
// respelled instead (`save.respellings`), never deleted.
void PlanZoomRemovals(const TDocument &doc, const FolderFiles &folder, int layer, ZoomSave &save);
// Once everything is in place: gives the files of `save.respellings` the
// document's spelling where the file system allows that. A file left in
// the old spelling still loads, so nothing is reported.
void RespellZoomFiles(const ZoomSave &save);
// Once the staged files are in place: each vehicle's layer counts as written
// there, and the lists hold the files.
void RecordZoomFilesPlaced(TDocument &doc, const ZoomSave &save);
// Once the removals ran: what went, and what does not belong to the document,
// leaves the lists. `kept` are the files that could not be deleted; returns
// those of them the save must report.
QStringList RecordZoomRemovals(TDocument &doc, const ZoomSave &save, const PathSet &kept);

// A zoom file written on its own, outside a save of its document.
// Writes the zoom file through a temporary file beside it (WriteReplacing)
// and clears ZoomModified[layer]; false, with the old file untouched and the
// reason in `problem` when one is given, when that fails. With
// FolderFlush::Deferred the caller flushes the folder once it has replaced
// all the files it writes there.
bool WriteZoomFile(TVehicle &vehicle, const QString &path, int layer,
                   FolderFlush flush = FolderFlush::Now,
                   ReadOnlyFiles readOnly = ReadOnlyFiles::Refuse, FileProblem *problem = nullptr);

} // namespace kwy
