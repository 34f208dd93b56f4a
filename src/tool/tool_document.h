#pragma once

#include "core/formats/document_file.h"
#include "core/model/document.h"

#include <QString>

#include <memory>

namespace kwy::tool {

// Loads `path` as the editor's Open does (the document and its zoom files).
// Null, with the failure reported on stderr, when it is refused.
std::unique_ptr<TDocument> OpenDocumentOrReport(const QString &path);

// The exit code of a save, reporting its failed paths on stderr in one line.
int SaveExitCode(const FileOutcome &outcome);

} // namespace kwy::tool
