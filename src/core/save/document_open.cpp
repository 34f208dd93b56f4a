#include "core/save/document_open.h"

#include "core/files/zoom_file.h"
#include "core/save/document_lock.h"
#include "core/save/interrupted_save.h"

#include <algorithm>
#include <optional>

namespace kwy {

namespace {

// What a save cut short left to do is done first, so that the document
// opens as the new one; a journal that cannot be completed refuses the
// document, which may be part old, part new. `folder` is the document's
// folder as listed before, and as it is after. The caller holds the lock.
std::optional<FileOutcome> FinishSaveFirst(TDocument &doc, FolderFiles &folder) {
  const InterruptedSave interrupted = FinishInterruptedSave(doc.FileName, folder);
  if (interrupted.problem != FileProblem::None) {
    EmptyDocument(doc);
    return FileOutcome{false, {interrupted.journal}, {interrupted.problem}, {}};
  }
  if (interrupted.folderChanged)
    folder = ListDocumentFolder(doc);
  return std::nullopt;
}

// Where the vehicle `which` names comes in the reading order of the found
// zoom files; nothing when the document has no such vehicle.
std::optional<std::size_t> ReadingIndex(const TDocument &doc, const VehicleLayer &which) {
  if (which.fleet < 0 || std::size_t(which.fleet) >= doc.Fleets.size() || which.vehicle < 0 ||
      std::size_t(which.vehicle) >= doc.Fleets[std::size_t(which.fleet)]->Vehicles.size())
    return std::nullopt;
  std::size_t index = std::size_t(which.vehicle);
  for (std::size_t f = 0; f < std::size_t(which.fleet); ++f)
    index += doc.Fleets[f]->Vehicles.size();
  return index;
}

// The found zoom files cut down to the one of `which`, if it has one.
void KeepOnlyFileOf(const VehicleLayer &which, const TDocument &doc, ZoomFilesToLoad &found) {
  const std::optional<std::size_t> index = ReadingIndex(doc, which);
  const bool zoom = which.layer >= 0 && which.layer < ZoomLayerCount;
  QString kept = index && zoom ? found.paths[which.layer][*index] : QString();
  for (std::vector<QString> &paths : found.paths)
    std::fill(paths.begin(), paths.end(), QString());
  found.bytes = 0;
  if (!kept.isEmpty()) {
    found.paths[which.layer][*index] = std::move(kept);
    found.bytes = LayerMemoryBytes(which.layer);
  }
}

} // namespace

namespace {

// Both loads hold the document's lock while they read: no save of it runs
// meanwhile, nor completes a save cut short alongside this one.
FileOutcome LoadLocked(TDocument &doc, const ZoomFileChoice &choice) {
  DocumentLock lock(doc.FileName);
  if (const FileStatus held = lock.Take(); !held) {
    EmptyDocument(doc);
    return FileOutcome{false, {doc.FileName}, held, {}};
  }
  FolderFiles folder = ListDocumentFolder(doc);
  if (std::optional<FileOutcome> refused = FinishSaveFirst(doc, folder))
    return *refused;
  return ReadDocumentFiles(doc, folder, choice);
}

} // namespace

FileOutcome LoadDocument(TDocument &doc) { return LoadLocked(doc, {}); }

FileOutcome LoadDocumentLayer(TDocument &doc, const VehicleLayer &which) {
  return LoadLocked(doc, [&which](const TDocument &read, ZoomFilesToLoad &found) {
    KeepOnlyFileOf(which, read, found);
  });
}

} // namespace kwy
