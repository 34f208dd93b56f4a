#pragma once

#include "core/formats/document_file.h"
#include "core/model/document.h"

#include <QString>

#include <memory>

namespace kwy::tool {

// Loads `path` as the editor's Open does (the document and its zoom files).
// Null, with the failure reported on stderr, when it is refused.
std::unique_ptr<TDocument> OpenDocumentOrReport(const QString &path);

// Vehicle `vehicle` of fleet `fleet` of `doc` (opened from `path`), if it
// has `layer`. Null, with the failure reported on stderr, when the document
// has no such fleet, vehicle or layer.
TVehicle *VehicleLayerOrReport(TDocument &doc, const QString &path, int fleet, int vehicle,
                               int layer);

// The exit code of a save, reporting its failed paths on stderr in one line.
int SaveExitCode(const FileOutcome &outcome);

} // namespace kwy::tool
