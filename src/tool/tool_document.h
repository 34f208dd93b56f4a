#pragma once

#include "core/files/document_file.h"
#include "core/model/document.h"

#include <QString>

#include <memory>
#include <optional>

namespace kwy::tool {

// Loads the document the user named as the editor's Open does (the document
// and its zoom files); "-" reads the document from standard input, without
// zoom files. Null, with "cannot read PATH: REASON" on stderr, when it is
// refused.
std::unique_ptr<TDocument> OpenDocumentOrReport(const QString &given);

// The document the user named read alone, as its bytes are: no zoom files,
// and a save cut short beside it left as it is, so that nothing is written
// and nothing beside it changes what is read; "-" reads standard input.
// Null, with "cannot read PATH: REASON" on stderr, when it is refused.
std::unique_ptr<TDocument> ReadDocumentAloneOrReport(const QString &given);

// A document opened for one layer of one of its vehicles.
struct OpenedVehicle {
  std::unique_ptr<TDocument> doc;
  TVehicle *vehicle = nullptr;
};

// What a command does with the one vehicle it opens: change it and save the
// document, which needs every zoom file read so that the save keeps them, or
// only look at the one layer, which needs none but that layer's own.
enum class VehicleUse { Change, LookAtLayer };

// Opens `given` as OpenDocumentOrReport does and finds vehicle `vehicle` of
// fleet `fleet` with its layer `layer`. Nothing, with the failure reported on
// stderr, when the document is refused or has no such fleet, vehicle or
// layer. To look at the layer only the document file and that layer's zoom
// file are read (LoadDocumentLayer): the other vehicles' zoom layers are
// absent and their files unread, and no warning names them.
std::optional<OpenedVehicle> OpenVehicleOrReport(const QString &given, int fleet, int vehicle,
                                                 int layer, VehicleUse use);

// The exit status of a save of `doc`, which the user named `given`; each
// failed path is reported on a line of its own. The document's own failures,
// in its temporary file, in the replacement or under the name a Save As was
// to give it, name `given`.
int SaveExitCode(const FileOutcome &outcome, const TDocument &doc, const QString &given);

} // namespace kwy::tool
