/*
 * Converts a graphics file and its companion into one new document. ImportSingleVehicleFiles finds
 * and reads both files, then passes their bytes to ConvertSingleVehicleFiles, which fills the
 * document from the graphics first and the companion second. A missing companion or an unreadable
 * graphics file stops the import before a document exists; an unreadable companion still yields
 * one. Files that end early lead to warnings, not failures.
 */
#include "core/import/single_vehicle_import.h"

#include "core/import/game_file.h"
#include "core/import/ufg_file.h"
#include "core/import/uzz_file.h"
#include "core/lang/texts/message.h"

#include <QFileInfo>

#include <algorithm>

namespace kwy {

namespace {

const QString CompanionExtension = QStringLiteral(".uzz");

// The companion that exists beside the graphics file. Files of this format
// come from systems that ignore letter case, often in capitals; where the
// file system tells case apart, an upper-case extension is accepted too.
std::optional<QString> FindCompanion(const QString &graphicsPath) {
  const QString path = CompanionPath(graphicsPath);
  if (QFileInfo::exists(path))
    return path;
  // "CAR.UFG" is tried as "CAR.uzz" and then "CAR.UZZ"; a mixed spelling such as "CAR.Uzz" is not
  // tried.
  const QString upper =
      path.left(path.size() - CompanionExtension.size()) + CompanionExtension.toUpper();
  if (QFileInfo::exists(upper))
    return upper;
  return std::nullopt;
}

} // namespace

QString ImportFailurePattern(ImportFailure failure) {
  switch (failure) {
  case ImportFailure::GraphicsUnreadable: return QStringLiteral("*.UFG");
  case ImportFailure::CompanionMissing:
  case ImportFailure::CompanionUnreadable: return QStringLiteral("*.UZZ");
  case ImportFailure::None: break;
  }
  return {};
}

int ImportWarningText(ImportWarning warning) {
  return warning == ImportWarning::FleetCountMismatch ? texts::message::FleetCountMismatch : 0;
}

QString CompanionPath(const QString &graphicsPath) {
  // lastIndexOf gives -1 when nothing is found, so a bare name starts at 0. A dot before nameStart
  // belongs to a folder: "a.b/c" becomes "a.b/c.uzz".
  const qsizetype nameStart =
      std::max(graphicsPath.lastIndexOf(u'/'), graphicsPath.lastIndexOf(u'\\')) + 1;
  const qsizetype dot = graphicsPath.lastIndexOf(u'.');
  const QString stem = dot >= nameStart ? graphicsPath.left(dot) : graphicsPath;
  return stem + CompanionExtension;
}

SingleVehicleImport ConvertSingleVehicleFiles(QByteArrayView graphics,
                                              std::optional<QByteArrayView> companion) {
  SingleVehicleImport result;
  result.document = std::make_unique<TDocument>();
  TDocument &doc = *result.document;
  doc.Modified = true;

  const UfgReadResult ufg = ReadUfgFile(graphics, doc);
  if (!ufg.complete)
    result.warnings.push_back(ImportWarning::GraphicsEndsEarly);
  if (!companion) {
    result.failure = ImportFailure::CompanionUnreadable;
    return result;
  }
  const UzzReadResult uzz = ReadUzzFile(*companion, doc);
  if (uzz.indexEntries != ufg.indexEntries)
    result.warnings.push_back(ImportWarning::FleetCountMismatch);
  if (!uzz.complete)
    result.warnings.push_back(ImportWarning::CompanionEndsEarly);
  return result;
}

SingleVehicleImport ImportSingleVehicleFiles(const QString &graphicsPath) {
  SingleVehicleImport result;
  // Looked for before the graphics file is opened, so when both are missing the companion is the
  // one reported.
  const std::optional<QString> companionPath = FindCompanion(graphicsPath);
  if (!companionPath) {
    result.failure = ImportFailure::CompanionMissing;
    return result;
  }
  const FileBytes graphics = ReadGameFile(graphicsPath, MaxSingleVehicleFileBytes);
  if (graphics.problem != FileProblem::None) {
    result.failure = ImportFailure::GraphicsUnreadable;
    result.problem = graphics.problem;
    return result;
  }
  const FileBytes companion = ReadGameFile(*companionPath, MaxSingleVehicleFileBytes);
  // A view into companion, which has to outlive the conversion; it stays without a value when the
  // read failed.
  std::optional<QByteArrayView> companionBytes;
  if (companion.problem == FileProblem::None)
    companionBytes = companion.bytes;
  SingleVehicleImport converted = ConvertSingleVehicleFiles(graphics.bytes, companionBytes);
  // The conversion learns only that the companion is absent, so the reason is filled in here; it
  // is None after a good read.
  converted.problem = companion.problem;
  return converted;
}

} // namespace kwy
