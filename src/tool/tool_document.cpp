/*
 * Opens documents for the commands and reports failures on stderr, so that a caller that gets
 * nothing back has only to return its exit status. Whole and one-layer opening share one loader,
 * which takes the load step as a function; reading a document alone goes round it except for
 * standard input. A vehicle is looked up only once its document has loaded, from fleet to vehicle
 * to layer. After a save, failed paths are matched against the document's names to choose the name
 * a message shows.
 */
#include "tool/tool_document.h"

#include "tool/tool_command.h"

#include "core/files/file_caps.h"
#include "core/platform/path_compare.h"
#include "core/platform/regular_file.h"
#include "core/save/document_open.h"
#include "core/save/temporary_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace kwy::tool {

namespace {

// The document's bytes from standard input: ok, or why not. No more than one
// byte past the largest document is read: what never ends is refused.
FileStatus ReadStandardInput(TDocument &doc) {
  const FileBytes in = ReadAllStandardInput(qint64(MaxDocumentFileBytes));
  if (in.problem != FileProblem::None)
    return {in.problem};
  return ParseDocumentWithinLimits(in.bytes, doc);
}

// Opens `given` with `load` (LoadDocument or one of its forms), or reads
// standard input for "-"; the zoom files it could not read are warnings.
std::unique_ptr<TDocument> LoadOrReport(const QString &given,
                                        const std::function<FileOutcome(TDocument &)> &load) {
  auto doc = std::make_unique<TDocument>();
  FileStatus status;
  if (given == u'-') {
    status = ReadStandardInput(*doc);
  } else {
    // The load step is handed only the document, so the path has to be set before it runs. The
    // comparison with the first failed path below needs it absolute too.
    doc->FileName = QFileInfo(given).absoluteFilePath();
    const FileOutcome outcome = load(*doc);
    status = outcome.status;
    // These warnings do not stop the load: the document is still returned without those layers,
    // but a command that then ends with ExitOk leaves the tool with ExitFailure.
    for (const UnreadZoomFile &zoomFile : outcome.unreadableZoomFiles) {
      const QString path = QDir::toNativeSeparators(zoomFile.path);
      if (zoomFile.result == ZoomReadResult::WrongLength)
        WarnIncomplete(QStringLiteral("cannot read the zoom file %1, which belongs to a vehicle "
                                      "of other sizes (length %2, not %3); its layer is left out")
                           .arg(path)
                           .arg(zoomFile.storedLength)
                           .arg(zoomFile.vehicleLength));
      else
        WarnIncomplete(
            QStringLiteral("cannot read the zoom file %1; its layer is left out").arg(path));
    }
    // The journal of a save cut short, beside the document as it was given.
    if (!status && !outcome.failedPaths.isEmpty() && outcome.failedPaths.first() != doc->FileName) {
      const QString journal = SiblingPath(given, QFileInfo(outcome.failedPaths.first()).fileName());
      Fail(QStringLiteral("cannot complete the interrupted save of %1 in %2: %3")
               .arg(GivenName(given), GivenName(journal), ReasonText(status)));
      // Returning here keeps the general "cannot read" message below from reporting the same
      // failure again.
      return nullptr;
    }
  }
  if (!status) {
    Fail(QStringLiteral("cannot read %1: %2").arg(GivenName(given), ReasonText(status)));
    return nullptr;
  }
  return doc;
}

} // namespace

std::unique_ptr<TDocument> OpenDocumentOrReport(const QString &given) {
  return LoadOrReport(given, LoadDocument);
}

std::unique_ptr<TDocument> ReadDocumentAloneOrReport(const QString &given) {
  if (given == u'-')
    return OpenDocumentOrReport(given);
  // Unlike LoadOrReport, this way does not set FileName on the document.
  auto doc = std::make_unique<TDocument>();
  const FileBytes file = ReadRegularFile(given, qint64(MaxDocumentFileBytes));
  FileStatus status{file.problem};
  if (status)
    status = ParseDocumentWithinLimits(file.bytes, *doc);
  if (!status) {
    Fail(QStringLiteral("cannot read %1: %2").arg(given, ReasonText(status)));
    return nullptr;
  }
  return doc;
}

std::optional<OpenedVehicle> OpenVehicleOrReport(const QString &given, int fleet, int vehicle,
                                                 int layer, VehicleUse use) {
  // Capturing by reference is enough, since LoadOrReport calls this before it returns. For "-" it
  // is not called at all, and both uses read standard input alike.
  const auto loadLayer = [&](TDocument &doc) {
    return LoadDocumentLayer(doc, {fleet, vehicle, layer});
  };
  OpenedVehicle opened{use == VehicleUse::Change ? OpenDocumentOrReport(given)
                                                 : LoadOrReport(given, loadLayer)};
  if (!opened.doc)
    return std::nullopt;
  const auto &fleets = opened.doc->Fleets;
  // The cast turns a negative number into a huge one, so this one comparison refuses both ends:
  // with 2 fleets, -1 and 2 fail while 0 and 1 pass.
  if (std::size_t(fleet) >= fleets.size()) {
    Fail(QStringLiteral("%1 has no fleet %2").arg(GivenName(given)).arg(fleet));
    return std::nullopt;
  }
  const auto &vehicles = fleets[std::size_t(fleet)]->Vehicles;
  if (std::size_t(vehicle) >= vehicles.size()) {
    Fail(QStringLiteral("fleet %1 has no vehicle %2").arg(fleet).arg(vehicle));
    return std::nullopt;
  }
  // Points into the document that `opened` owns and must not outlive it. Moving `opened` is fine,
  // as the document itself stays where it is on the heap.
  opened.vehicle = vehicles[std::size_t(vehicle)].get();
  // A zoom layer left out because its file could not be read also ends here, after its warning.
  if (!opened.vehicle->LayerPresent(layer)) {
    Fail(QStringLiteral("vehicle %1 of fleet %2 has no layer %3")
             .arg(vehicle)
             .arg(fleet)
             .arg(layer));
    return std::nullopt;
  }
  return opened;
}

int SaveExitCode(const FileOutcome &outcome, const TDocument &doc, const QString &given) {
  if (outcome.ok)
    return ExitOk;
  FileStatus status = outcome.status;
  for (const QString &path : outcome.failedPaths) {
    // A failed Save As names the file it was to write, and `doc` keeps its
    // old name.
    const bool document = path == doc.FileName || path == TemporaryPath(doc.FileName) ||
                          path == QFileInfo(given).absoluteFilePath();
    // Other paths, such as a zoom file's, are shown as the save reported them.
    const QString name = document ? given : path;
    Fail(status ? QStringLiteral("cannot write %1").arg(name)
                : QStringLiteral("cannot write %1: %2").arg(name, ReasonText(status)));
    // The reason goes with the first path only: two failures on a full disk give "cannot write A:
    // no space left on the disk", then "cannot write B".
    status = {};
  }
  return ExitFailure;
}

} // namespace kwy::tool
