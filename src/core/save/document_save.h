#pragma once

#include "core/files/document_file.h"
#include "core/model/document.h"
#include "core/platform/file_replace.h"

#include <QString>

namespace kwy {

// A save writes a document and its zoom files so that a crash at any point
// leaves the old document or the new one, whole. SaveDocument, in order:
//
//  1. The bytes of the document file (DocumentBytes); more than
//     MaxDocumentFileBytes fails before anything is written.
//  2. The document's lock is taken (DocumentLock) and held to the end: a
//     second program saving it waits, then fails with Locked.
//  3. A save of this document cut short before is completed
//     (FinishInterruptedSave), so that its journal is never played over the
//     files this save writes.
//  4. The temporary files of saves cut short before their journal are
//     removed (RemoveLeftovers).
//  5. The document file is staged: written under its temporary name
//     (StageReplacement, TemporaryPath).
//  6. The zoom files that need it are staged (StageZoomFiles, zoom 2 then
//     zoom 4). Should one fail, every staged file is discarded.
//  7. The zoom files the new document no longer uses, and those loading
//     would give a vehicle without the layer, are worked out
//     (PlanZoomRemovals).
//  8. The journal of what is left is written and flushed (WriteSaveJournal:
//     FlushOtherFolders, WriteJournal). Until then no file at its final name
//     has changed, so the old document opens whole; from then on the next
//     load or save completes this one, so the new one does.
//  9. The staged zoom files are put in place, then the document file
//     (CommitReplacement); the document is named (RecordZoomFilesPlaced).
// 10. The unused zoom files are deleted (RemoveZoomFiles,
//     RecordZoomRemovals).
// 11. The journal is removed (RemoveJournal); the lock is let go.
//
// What follows the journal needs no flush of the folder: the file systems
// keep the renames and deletions of one folder in their order, so no crash
// keeps the journal's removal without the steps before it.

// Writes `doc` to doc.FileName and its zoom files, as above. On success
// clears Modified and sets Named.
//
// A document another program is saving fails (Locked, with its process id)
// with doc.FileName once the wait is over, with nothing written. A document
// whose bytes would exceed MaxDocumentFileBytes fails (TooLarge)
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
// chose, for whatever part of the document's own writing failed, and a zoom
// file under the new name that could not be written by its own name. Once the document file is
// written the document has the new name, even when an unused zoom file then
// cannot be deleted.
FileOutcome SaveDocumentAs(TDocument &doc, const QString &path,
                           ReadOnlyFiles readOnly = ReadOnlyFiles::Refuse);

} // namespace kwy
