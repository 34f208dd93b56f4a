#include "render/sheet/sheet_files.h"
#include "tool/sheet_tool.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"

#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ExportPngCommand;

namespace {

int Run(const QStringList &args) {
  const auto r = ParseSheetArgs(args, SheetDirection::Export);
  if (!r)
    return UsageError(ExportPngCommand);
  auto opened = OpenVehicleOrReport(r->document, r->fleet, r->vehicle, r->layer);
  if (!opened)
    return ExitFailure;
  const TVehicle &vehicle = *opened->vehicle;
  const SheetWriteOutcome outcome =
      WriteViewSheet(vehicle, r->layer, SheetPathsFor(QFileInfo(r->output).absoluteFilePath()));
  if (!outcome.ok)
    return Fail(QStringLiteral("cannot write %1").arg(outcome.failedPath));
  return ExitOk;
}

} // namespace

const ToolCommand ExportPngCommand = {
    "export-png", "DOC.kwy --fleet F --vehicle V [--layer L] -o NAME",
    "writes the sixteen views of one layer (2 unless given) as the sheet NAME.png, its colour "
    "types as NAME.types.png and its description as NAME.json",
    Run};

} // namespace kwy::tool
