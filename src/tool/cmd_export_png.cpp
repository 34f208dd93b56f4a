#include "render/sheet/sheet_files.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/vehicle_options.h"

namespace kwy::tool {

extern const ToolCommand ExportPngCommand;

namespace {

int Run(const ToolArgs &args) {
  const auto opened = OpenNamedVehicle(args.Argument(0), args);
  if (!opened)
    return ExitFailure;
  const SheetWriteOutcome outcome = WriteViewSheet(*opened->vehicle, args.Number(LayerName),
                                                   SheetPathsFor(args.Text(OutputName)));
  if (!outcome.ok)
    return Fail(QStringLiteral("cannot write %1: %2")
                    .arg(outcome.failedPath, ReasonText({outcome.problem})));
  return ExitOk;
}

const ToolArgument Arguments[] = {{"DOC.kwy", "the document"}};

const ToolOption Options[] = {
    FleetOption,
    VehicleOption,
    LayerOption,
    OutputOption("NAME", OptionUse::Required,
                 "the sheet to write: NAME.png, NAME.types.png and NAME.json"),
};

} // namespace

const ToolCommand ExportPngCommand = {
    "export-png",
    "Writes the sixteen views of one layer of a vehicle as a view sheet: the pictures as "
    "NAME.png, their colour types as NAME.types.png and the description as NAME.json.",
    Arguments, Options, Run};

} // namespace kwy::tool
