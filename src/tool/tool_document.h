#pragma once

#include "core/formats/document_file.h"
#include "core/model/document.h"

#include <QString>

#include <memory>

namespace kwy::tool {

// The reason of a file error in the tool's words: "damaged at byte 12".
QString ReasonText(FileStatus status);

// `given` as messages name it: the path as the user typed it, or "standard
// input" for "-".
QString GivenName(const QString &given);

// Loads the document the user named as the editor's Open does (the document
// and its zoom files); "-" reads the document from standard input, without
// zoom files. Null, with "cannot read PATH: REASON" on stderr, when it is
// refused.
std::unique_ptr<TDocument> OpenDocumentOrReport(const QString &given);

// The exit status of a save of `doc`, which the user named `given`; each
// failed path is reported on a line of its own. The document's own failures,
// in its temporary file or in the replacement, name `given`.
int SaveExitCode(const FileOutcome &outcome, const TDocument &doc, const QString &given);

} // namespace kwy::tool
