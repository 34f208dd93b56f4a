/*
 * Writes view sheets from a document: one chosen layer of one vehicle or, with --all, each present
 * layer of each vehicle into a folder. Run settles which of the two is meant, opens the document
 * and reaches WriteSheet directly or through WriteAllSheets, which calls it once per layer.
 * Failures are reported where they are found and travel upward only as exit codes, so a caller
 * must not add a second message.
 */
#include "render/sheet/sheet_files.h"
#include "tool/sheet_batch.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/vehicle_options.h"

#include <QDir>
#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ExportPngCommand;

namespace {

int WriteSheet(const TVehicle &vehicle, int layer, const QString &name) {
  const SheetWriteOutcome outcome = WriteViewSheet(vehicle, layer, SheetPathsFor(name));
  if (!outcome.ok)
    return Fail(QStringLiteral("cannot write %1: %2")
                    .arg(outcome.failedPath, ReasonText({outcome.problem})));
  return ExitOk;
}

// Every layer of every vehicle into the folder `folder`, made if it is not
// there; the first sheet that cannot be written ends the run.
int WriteAllSheets(const TDocument &doc, const QString &folder) {
  if (!QDir().mkpath(folder))
    return Fail(QStringLiteral("cannot make the folder %1").arg(folder));
  // Positions count from 0 and become the sheet's name, so layer 2 of vehicle 0 in fleet 1 goes
  // through BatchSheetName({1, 0, 2}). Sheets written before a failure stay in the folder.
  for (std::size_t f = 0; f < doc.Fleets.size(); ++f)
    for (std::size_t v = 0; v < doc.Fleets[f]->Vehicles.size(); ++v)
      for (int layer = 0; layer < LayerCount; ++layer) {
        const TVehicle &vehicle = *doc.Fleets[f]->Vehicles[v];
        // An absent layer is no error: it is passed over without a message, and the run can still
        // end with ExitOk.
        if (!vehicle.LayerPresent(layer))
          continue;
        const QString name = BatchSheetName({int(f), int(v), layer});
        if (WriteSheet(vehicle, layer, QDir(folder).filePath(name)) != ExitOk)
          return ExitFailure;
      }
  return ExitOk;
}

int Run(const ToolArgs &args) {
  if (const std::optional<int> refused = RefuseMixedSelection(ExportPngCommand, args))
    return *refused;
  const QString &given = args.Argument(0);
  const QString output = args.Text(OutputName);
  // This branch has to return before the folder check below, because with --all the output is
  // meant to be a folder.
  if (args.Flag(AllFlag)) {
    const auto doc = OpenDocumentOrReport(given);
    return doc ? WriteAllSheets(*doc, output) : ExitFailure;
  }
  // A folder's name would give the sheet's files names of nothing but their
  // extensions (.png, .types.png, .json): hidden files no one asked for.
  if (output.endsWith(u'/') || output.endsWith(QDir::separator()) || QFileInfo(output).isDir())
    return Fail(QStringLiteral("-o %1 names a folder; give the sheet's name, such as %2")
                    .arg(output, QDir(output).filePath(QStringLiteral("coach"))));
  // The result owns the document as well as pointing to the vehicle, so it must live until the
  // sheet is written.
  const auto opened = OpenNamedVehicle(given, args, VehicleUse::LookAtLayer);
  if (!opened)
    return ExitFailure;
  return WriteSheet(*opened->vehicle, ChosenLayer(args), output);
}

const ToolArgument Arguments[] = {{"DOC.kwy", "the document"}};

const ToolOption Options[] = {
    ChosenFleetOption,
    ChosenVehicleOption,
    ChosenLayerOption,
    FlagOption(AllFlag, "every layer of every vehicle, each as the sheet F-V-LAYER in the "
                        "folder -o names (made if it is not there)"),
    OutputOption("NAME", OptionUse::Required,
                 "the sheet to write: NAME.png, NAME.types.png and NAME.json (NAME is "
                 "not a folder); with --all the folder"),
};

} // namespace

const ToolCommand ExportPngCommand = {
    "export-png",
    "Writes the sixteen views of one layer of a vehicle as a view sheet: the pictures as "
    "NAME.png, their colour types as NAME.types.png and the description as NAME.json; "
    "with --all every layer of every vehicle.",
    Arguments, Options, Run};

} // namespace kwy::tool
