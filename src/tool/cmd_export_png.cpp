#include "render/sheet/sheet_files.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/vehicle_options.h"

#include <QDir>
#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ExportPngCommand;

namespace {

constexpr char OutputOption[] = "o";

int Run(const ToolArgs &args) {
  // A folder's name would give the sheet's files names of nothing but their
  // extensions (.png, .types.png, .json): hidden files no one asked for.
  const QString given = args.Text(OutputOption);
  if (given.endsWith(u'/') || given.endsWith(QDir::separator()) || QFileInfo(given).isDir())
    return Fail(QStringLiteral("-o %1 names a folder; give the sheet's name, such as %2")
                    .arg(given, QDir(given).filePath(QStringLiteral("coach"))));
  const auto opened = OpenNamedVehicle(args.Argument(0), args);
  if (!opened)
    return ExitFailure;
  const SheetWriteOutcome outcome = WriteViewSheet(
      *opened->vehicle, args.Number(LayerName), SheetPathsFor(QFileInfo(given).absoluteFilePath()));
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
    TextOption(OutputOption, "NAME", OptionUse::Required,
               "the sheet to write: NAME.png, NAME.types.png and NAME.json (NAME is not a "
               "folder)"),
};

} // namespace

const ToolCommand ExportPngCommand = {
    "export-png",
    "Writes the sixteen views of one layer of a vehicle as a view sheet: the pictures as "
    "NAME.png, their colour types as NAME.types.png and the description as NAME.json.",
    Arguments, Options, Run};

} // namespace kwy::tool
