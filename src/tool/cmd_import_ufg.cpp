/*
 * Converts a graphics file and its companion into a new document. ImportSingleVehicleFiles does
 * the reading and hands back a document, a failure and a list of warnings; Run decides which
 * failures end the run and which only cost a warning, then names the document and saves it.
 */
#include "core/files/document_file.h"
#include "core/import/single_vehicle_import.h"
#include "core/save/document_save.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"

#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ImportUfgCommand;

namespace {

// The tool has no language texts loaded; it says what the program's boxes say.
const char *WarningMessage(ImportWarning warning) {
  // There is no default case, so a compiler can point out a new warning that has no text yet.
  switch (warning) {
  case ImportWarning::FleetCountMismatch:
    return "the two files hold different numbers of fleets; fleets without names are \"???\"";
  case ImportWarning::GraphicsEndsEarly: return "the graphics file ends early; kept what was read";
  case ImportWarning::CompanionEndsEarly:
    return "the companion file ends early; kept what was read";
  }
  return "";
}

int Run(const ToolArgs &args) {
  const QString &graphicsPath = args.Argument(0);
  SingleVehicleImport result = ImportSingleVehicleFiles(graphicsPath);
  switch (result.failure) {
  case ImportFailure::CompanionMissing:
    return Fail(QStringLiteral("no companion file %1").arg(CompanionPath(graphicsPath)));
  case ImportFailure::GraphicsUnreadable:
    return Fail(
        QStringLiteral("cannot read %1: %2").arg(graphicsPath, ReasonText({result.problem})));
  // This failure alone does not end the run: the document is still saved, only without the names.
  case ImportFailure::CompanionUnreadable: {
    const QString companion = CompanionPath(graphicsPath);
    Warn(QStringLiteral("cannot read %1: %2; fleets and vehicles keep no names")
             .arg(companion, ReasonText({result.problem})));
    break;
  }
  case ImportFailure::None: break;
  }
  for (ImportWarning warning : result.warnings)
    Warn(QString::fromLatin1(WarningMessage(warning)));

  // Dereferenced only here, after the failures that return, so it is reached with no failure or
  // with an unreadable companion.
  TDocument &doc = *result.document;
  // SaveDocument takes no path, so the document must carry its output name before the call.
  doc.FileName = QFileInfo(args.Argument(1)).absoluteFilePath();
  return SaveExitCode(SaveDocument(doc), doc, args.Argument(1));
}

const ToolArgument Arguments[] = {
    {"OLD.ufg", "the graphics file; its companion OLD.uzz lies beside it"},
    {"OUT.kwy", "the document to write"}};

} // namespace

const ToolCommand ImportUfgCommand = {
    "import-ufg",
    "Converts an older graphics file and its .uzz companion into a document.",
    Arguments,
    {},
    Run};

} // namespace kwy::tool
