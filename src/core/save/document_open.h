#pragma once

#include "core/files/document_file.h"
#include "core/model/document.h"

namespace kwy {

// Opens the document named by doc.FileName into the empty document `doc`,
// holding its lock (DocumentLock) throughout: while another program saves
// it, the open waits, then fails (ok false, failedPaths holds doc.FileName,
// status Locked with the other program's process id). A save of the
// document cut short once its journal was written is completed
// first (FinishInterruptedSave), so that the document opens as the new one;
// when that fails (ok false, failedPaths holds the journal, status why) the
// document, which may be part old and part new, is not read. Then the
// document and its zoom files are read as ReadDocumentFiles reads them, with
// its refusals.
FileOutcome LoadDocument(TDocument &doc);

} // namespace kwy
