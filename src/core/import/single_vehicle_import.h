#pragma once

#include "core/platform/file_status.h"

#include "core/model/document.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kwy {

// Conversion of an older single-vehicle file pair, a graphics file (".ufg")
// and its companion of names and strings (".uzz"), into a new document.

// Why an import made no document, or made one without its companion.
enum class ImportFailure {
  None,
  CompanionMissing,    // no companion beside the graphics file: no document
  GraphicsUnreadable,  // the graphics file cannot be read: no document
  CompanionUnreadable, // the companion cannot be read: the document lacks its names
};

// What the user is told about a document that was made.
enum class ImportWarning {
  FleetCountMismatch, // the two files announce different numbers of fleets
  GraphicsEndsEarly,  // the graphics file ends inside its records
  CompanionEndsEarly, // the companion ends inside its records
};

// The pattern of the file an error concerns ("*.UZZ", "*.UFG"), which the
// error box of a file shows.
QString ImportFailurePattern(ImportFailure failure);
// The language text a warning box shows (captioned as a warning); 0 for those the program shows no
// box for.
int ImportWarningText(ImportWarning warning);

struct SingleVehicleImport {
  // Untitled (no FileName, not Named) and Modified; null when none was made.
  std::unique_ptr<TDocument> document;
  ImportFailure failure = ImportFailure::None;
  FileProblem problem = FileProblem::None; // why the file `failure` names could not be read
  std::vector<ImportWarning> warnings;     // in the order they arose
};

// The companion of a graphics file: the file name's extension replaced by
// ".uzz", or ".uzz" appended to a name without one.
QString CompanionPath(const QString &graphicsPath);

// Converts the bytes of a graphics file and of its companion (nullopt when
// the companion could not be read).
SingleVehicleImport ConvertSingleVehicleFiles(QByteArrayView graphics,
                                              std::optional<QByteArrayView> companion);

// Reads the graphics file at `graphicsPath` and its companion and converts
// them. Neither file is ever written.
SingleVehicleImport ImportSingleVehicleFiles(const QString &graphicsPath);

} // namespace kwy
