#include "core/save/document_save.h"

#include "core/files/file_caps.h"
#include "core/files/zoom_file.h"
#include "core/files/zoom_file_name.h"
#include "core/platform/save_steps.h"
#include "core/save/document_lock.h"
#include "core/save/interrupted_save.h"
#include "core/save/journal_file.h"
#include "core/save/leftover_files.h"
#include "core/save/temporary_names.h"
#include "core/save/zoom_save.h"

#include <QFileInfo>

#include <array>
#include <vector>

namespace kwy {

namespace {

// The journal's step that puts a staged file in its place.
JournalStep PlacementStep(const StagedFile &staged) {
  return {staged.by == ReplaceBy::CopyIntoPlace ? JournalAction::Copy : JournalAction::Rename,
          staged.target == staged.path ? JournalTarget::AtName : JournalTarget::ThroughLink,
          QFileInfo(staged.temporary).fileName(), QFileInfo(staged.path).fileName()};
}

// What is left to do once every file is staged: the zoom files put in place,
// then the document file, then the zoom files that go deleted.
SaveJournal JournalOf(const QString &documentPath, const StagedFile &document,
                      const ZoomSave &zoom) {
  SaveJournal journal{QFileInfo(documentPath).fileName(), {}};
  for (const StagedZoomFile &file : zoom.staged)
    journal.steps.push_back(PlacementStep(file.file));
  journal.steps.push_back(PlacementStep(document));
  for (const ZoomRemoval &removal : zoom.removals)
    if (removal.kind != ZoomRemovalKind::Forget)
      journal.steps.push_back(
          {JournalAction::Delete, JournalTarget::AtName, {}, QFileInfo(removal.path).fileName()});
  return journal;
}

// Writes the journal once every file is staged. Its flush of the folder
// makes the temporary files' names there durable with it; those that links
// put into other folders are made durable before.
NewFile WriteSaveJournal(const QString &documentPath, const StagedFile &document,
                         const ZoomSave &zoom) {
  QStringList temporaries{document.temporary};
  for (const StagedZoomFile &file : zoom.staged)
    temporaries << file.file.temporary;
  FlushOtherFolders(documentPath, temporaries);
  return WriteJournal(documentPath, JournalOf(documentPath, document, zoom));
}

void DiscardAll(const StagedFile &document, const ZoomSave &zoom) {
  DiscardStaged(document);
  for (const StagedZoomFile &file : zoom.staged)
    DiscardStaged(file.file);
}

// Deletes the zoom files that go; the paths that could not be deleted, and
// why the first of them could not.
PathSet RemoveZoomFiles(const ZoomSave &zoom, FileProblem &firstProblem) {
  PathSet kept;
  for (const ZoomRemoval &removal : zoom.removals) {
    if (removal.kind == ZoomRemovalKind::Forget)
      continue;
    if (const FileProblem problem = RemoveFile(removal.path); problem == FileProblem::None) {
      PassSaveStep();
    } else {
      if (kept.IsEmpty())
        firstProblem = problem;
      kept << removal.path;
    }
  }
  return kept;
}

} // namespace

FileOutcome SaveDocument(TDocument &doc, ReadOnlyFiles readOnly) {
  const auto failed = [](const QStringList &paths, FileProblem problem) {
    return FileOutcome{false, paths, {problem}, {}};
  };
  const QByteArray bytes = DocumentBytes(doc);
  // What could not be opened again is not written.
  if (std::uint64_t(bytes.size()) > MaxDocumentFileBytes)
    return failed({doc.FileName}, FileProblem::TooLarge);

  // One save of a document at a time, from its first look into the folder
  // to its last change there.
  DocumentLock lock(doc.FileName);
  if (const FileStatus held = lock.Take(); !held)
    return FileOutcome{false, {doc.FileName}, held, {}};

  FolderFiles folder = ListDocumentFolder(doc);
  // A save of this document cut short before is completed first: its journal
  // must not be played later over the files this save writes.
  const InterruptedSave interrupted = FinishInterruptedSave(doc.FileName, folder);
  if (interrupted.problem != FileProblem::None)
    return failed({interrupted.journal}, interrupted.problem);
  if (interrupted.folderChanged)
    folder = ListDocumentFolder(doc);
  // What saves cut short before their journal left is cleared away, so that
  // leftovers do not pile up; a name still taken only sends a file to another.
  RemoveLeftovers(doc.FileName, folder);

  // Every new file is written under its temporary name first; no file at
  // its final name changes until the journal that lists what is left to do
  // is on the disk. From then on, wherever the save is cut short, the next
  // load completes it, so the document opens as the old one before the
  // journal and as the new one after it, even where a zoom file's name is
  // used by both for different vehicles.
  const StagedFile staged = StageReplacement(doc.FileName, TemporaryPath, bytes, readOnly);
  if (staged.result.outcome != ReplaceOutcome::Replaced)
    return failed({staged.result.failedPath}, staged.result.problem);
  ZoomSave zoom;
  StageZoomFiles(doc, folder, LayerZoom2, readOnly, zoom);
  StageZoomFiles(doc, folder, LayerZoom4, readOnly, zoom);
  if (!zoom.failed.isEmpty()) {
    DiscardAll(staged, zoom);
    return failed(zoom.failed, zoom.firstProblem);
  }
  PlanZoomRemovals(doc, folder, LayerZoom2, zoom);
  PlanZoomRemovals(doc, folder, LayerZoom4, zoom);
  // What follows the journal needs no flush of the folder: the file systems
  // keep the renames and deletions of one folder in their order, so no crash
  // keeps the journal's removal without the steps before it, and a crash
  // that loses steps keeps the journal that redoes them. (A file whose link
  // leads into another folder is flushed at once all the same.)
  const NewFile journal = WriteSaveJournal(doc.FileName, staged, zoom);
  if (journal.problem != FileProblem::None) {
    DiscardAll(staged, zoom);
    return failed({JournalPath(doc.FileName)}, journal.problem);
  }
  // A step that fails leaves the journal, which the next load or save
  // completes; the document file stays the old one when a zoom file failed.
  for (const StagedZoomFile &file : zoom.staged)
    if (const ReplaceResult placed = CommitReplacement(file.file, FolderFlush::Deferred);
        placed.outcome != ReplaceOutcome::Replaced)
      return failed({placed.failedPath}, placed.problem);
  const ReplaceResult replaced = CommitReplacement(staged, FolderFlush::Deferred);
  if (replaced.outcome != ReplaceOutcome::Replaced)
    return failed({replaced.failedPath}, replaced.problem);
  doc.Named = true;
  RecordZoomFilesPlaced(doc, zoom);

  FileProblem removalProblem = FileProblem::SystemError;
  const QStringList removalFailures =
      RecordZoomRemovals(doc, zoom, RemoveZoomFiles(zoom, removalProblem));
  RemoveJournal(journal.path);
  if (!removalFailures.isEmpty())
    return failed(removalFailures, removalProblem);
  doc.Modified = false;
  return {};
}

FileOutcome SaveDocumentAs(TDocument &doc, const QString &path, ReadOnlyFiles readOnly) {
  const QString oldName = doc.FileName;
  const bool oldNamed = doc.Named;
  const auto oldZoomFiles = doc.ZoomFileLists;
  // The zoom files are written before the document file: what their writing
  // under the new name changed in the vehicles goes back with the old name.
  struct ZoomState {
    std::array<bool, ZoomLayerCount> modified;
    std::array<std::array<std::int8_t, 2>, ZoomLayerCount> position;
  };
  std::vector<ZoomState> oldStates;
  for (const auto &fleet : doc.Fleets)
    for (const auto &vehicle : fleet->Vehicles)
      oldStates.push_back({vehicle->ZoomModified, vehicle->ZoomFilePos});
  doc.FileName = path;
  // SaveDocument names the document once its file is in place.
  doc.Named = false;
  for (PathSet &list : doc.ZoomFileLists)
    list.Clear();
  FileOutcome outcome = SaveDocument(doc, readOnly);
  if (!doc.Named) {
    doc.FileName = oldName;
    doc.Named = oldNamed;
    doc.ZoomFileLists = oldZoomFiles;
    std::size_t k = 0;
    for (const auto &fleet : doc.Fleets)
      for (const auto &vehicle : fleet->Vehicles) {
        vehicle->ZoomModified = oldStates[k].modified;
        vehicle->ZoomFilePos = oldStates[k].position;
        ++k;
      }
    // The user chose `path`: a failure of its document file, its temporary
    // file or the journal names it; a zoom file in the way names itself.
    QStringList named;
    for (const QString &failed : outcome.failedPaths) {
      const QString shown = ZoomFileOf(failed, path) ? failed : path;
      if (!named.contains(shown))
        named << shown;
    }
    outcome.failedPaths = named;
  }
  return outcome;
}

} // namespace kwy
