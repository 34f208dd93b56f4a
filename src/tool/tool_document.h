#pragma once

#include "core/formats/document_file.h"
#include "core/model/document.h"

#include <QString>

#include <memory>
#include <optional>

namespace kwy::tool {

// Loads `path` as the editor's Open does (the document and its zoom files).
// Null, with the failure reported on stderr, when it is refused.
std::unique_ptr<TDocument> OpenDocumentOrReport(const QString &path);

// A document opened for one layer of one of its vehicles.
struct OpenedVehicle {
  std::unique_ptr<TDocument> doc;
  TVehicle *vehicle = nullptr;
};

// Opens `path` as OpenDocumentOrReport does and finds vehicle `vehicle` of
// fleet `fleet` with its layer `layer`. Nothing, with the failure reported on
// stderr, when the document is refused or has no such fleet, vehicle or
// layer.
std::optional<OpenedVehicle> OpenVehicleOrReport(const QString &path, int fleet, int vehicle,
                                                 int layer);

// The exit code of a save, reporting its failed paths on stderr in one line.
int SaveExitCode(const FileOutcome &outcome);

} // namespace kwy::tool
