#include "tool/tool_document.h"

#include "tool/tool_command.h"

#include <QDir>
#include <QFileInfo>

namespace kwy::tool {

std::unique_ptr<TDocument> OpenDocumentOrReport(const QString &path) {
  auto doc = std::make_unique<TDocument>();
  doc->FileName = QFileInfo(path).absoluteFilePath();
  const FileOutcome outcome = LoadDocument(*doc);
  if (!outcome.ok) {
    Fail(QStringLiteral("cannot read %1: not a readable document")
             .arg(outcome.failedPaths.join(QStringLiteral(", "))));
    return nullptr;
  }
  for (const QString &zoomFile : outcome.unreadableZoomFiles)
    WarnIncomplete(QStringLiteral("cannot read the zoom file %1; its layer is left out")
                       .arg(QDir::toNativeSeparators(zoomFile)));
  return doc;
}

std::optional<OpenedVehicle> OpenVehicleOrReport(const QString &path, int fleet, int vehicle,
                                                 int layer) {
  OpenedVehicle opened{OpenDocumentOrReport(path)};
  if (!opened.doc)
    return std::nullopt;
  const auto &fleets = opened.doc->Fleets;
  if (std::size_t(fleet) >= fleets.size()) {
    Fail(QStringLiteral("%1 has no fleet %2").arg(path).arg(fleet));
    return std::nullopt;
  }
  const auto &vehicles = fleets[std::size_t(fleet)]->Vehicles;
  if (std::size_t(vehicle) >= vehicles.size()) {
    Fail(QStringLiteral("fleet %1 has no vehicle %2").arg(fleet).arg(vehicle));
    return std::nullopt;
  }
  opened.vehicle = vehicles[std::size_t(vehicle)].get();
  if (!opened.vehicle->LayerPresent(layer)) {
    Fail(QStringLiteral("vehicle %1 of fleet %2 has no layer %3")
             .arg(vehicle)
             .arg(fleet)
             .arg(layer));
    return std::nullopt;
  }
  return opened;
}

int SaveExitCode(const FileOutcome &outcome) {
  if (outcome.ok)
    return ExitOk;
  return Fail(
      QStringLiteral("cannot write %1").arg(outcome.failedPaths.join(QStringLiteral(", "))));
}

} // namespace kwy::tool
