#include "core/save/document_open.h"

#include "core/files/zoom_file.h"
#include "core/save/document_lock.h"
#include "core/save/interrupted_save.h"

namespace kwy {

FileOutcome LoadDocument(TDocument &doc) {
  // No save of the document runs while it is read, nor completes a save cut
  // short alongside this one.
  DocumentLock lock(doc.FileName);
  if (const FileStatus held = lock.Take(); !held) {
    EmptyDocument(doc);
    return FileOutcome{false, {doc.FileName}, held, {}};
  }
  // What a save cut short left to do is done first, so that the document
  // opens as the new one; a journal that cannot be completed refuses the
  // document, which may be part old, part new.
  FolderFiles folder = ListDocumentFolder(doc);
  const InterruptedSave interrupted = FinishInterruptedSave(doc.FileName, folder);
  if (interrupted.problem != FileProblem::None) {
    EmptyDocument(doc);
    return FileOutcome{false, {interrupted.journal}, {interrupted.problem}, {}};
  }
  if (interrupted.folderChanged)
    folder = ListDocumentFolder(doc);
  return ReadDocumentFiles(doc, folder);
}

} // namespace kwy
