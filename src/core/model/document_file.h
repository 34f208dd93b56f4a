#pragma once

#include "core/model/document.h"

#include <QString>
#include <QStringList>

namespace kwy {

// What a load or save tells the window that asked for it. The windows show
// one box (text 555 with the path, caption 544) per failed path, in order.
struct FileOutcome {
  bool ok = true;
  QStringList failedPaths;
};

// Reads doc.FileName into the empty document `doc`, then its zoom files. A
// file that cannot be opened, has a wrong signature, ends early or holds sizes
// that do not fit their buffers is refused whole (ok false, failedPaths holds
// doc.FileName) and leaves `doc` empty. Never marks the document modified.
FileOutcome LoadDocument(TDocument &doc);

// Writes `doc` to doc.FileName through a temporary file beside it, replaced
// atomically, then the zoom files that need it. On success clears Modified
// and sets Named; any failed path leaves the document modified and the files
// on disk as they were or complete.
FileOutcome SaveDocument(TDocument &doc);

} // namespace kwy
