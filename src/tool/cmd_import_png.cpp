#include "core/platform/path_compare.h"
#include "render/sheet/sheet_files.h"
#include "tool/command_line.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/vehicle_options.h"

#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ImportPngCommand;

namespace {

constexpr char ThresholdFlag[] = "threshold";
constexpr char ForceFlag[] = "force";

int Run(const ToolArgs &args) {
  const QString &given = args.Argument(0);
  const int layer = args.Number(LayerName);
  const QString target = args.Text(OutputName);
  const QString output = QFileInfo(target).absoluteFilePath();
  // Asked before anything is read: writing over the input is a use that
  // --force allows, not a file that failed.
  const bool inPlace = SameFile(output, QFileInfo(given).absoluteFilePath());
  if (inPlace && !args.Flag(ForceFlag))
    return UsageError(
        ImportPngCommand,
        QStringLiteral("-o %1 is the document read; --force writes over it").arg(target));
  const auto opened = OpenNamedVehicle(given, args);
  if (!opened)
    return ExitFailure;
  TDocument &doc = *opened->doc;
  TVehicle &vehicle = *opened->vehicle;

  // The sheet's files named as the user named the sheet.
  const SheetWords words =
      ReadViewSheet(vehicle, layer, SheetPathsFor(args.Argument(1)),
                    args.Flag(ThresholdFlag) ? AlphaRule::Threshold : AlphaRule::Refuse);
  if (!words.issue.Ok()) {
    QString message = SheetIssueText(words.issue);
    if (words.issue.problem != FileProblem::None)
      message += QStringLiteral(": ") + ReasonText({words.issue.problem});
    if (words.issue.kind == SheetIssueKind::PartialAlpha)
      message += QStringLiteral("; --threshold takes pixels of at least half opacity as opaque "
                                "and the others as transparent");
    return Fail(message);
  }
  PlaceSheet(vehicle, layer, words);
  if (layer != LayerNormal)
    vehicle.ZoomModified[std::size_t(layer)] = true;
  doc.Modified = true;
  return SaveExitCode(inPlace ? SaveDocument(doc) : SaveDocumentAs(doc, output), doc, target);
}

const ToolArgument Arguments[] = {
    {"DOC.kwy", "the document"},
    {"NAME", "the sheet to read: NAME.png, and NAME.types.png and NAME.json where they are"}};

const ToolOption Options[] = {
    FleetOption,
    VehicleOption,
    LayerOption,
    OutputOption("OUT.kwy", OptionUse::Required,
                 "the document to write, as Save As does; DOC itself only with --force"),
    FlagOption(ThresholdFlag, "take partly transparent pixels as opaque from half opacity up, "
                              "instead of refusing them"),
    FlagOption(ForceFlag, "let OUT be DOC itself"),
};

} // namespace

const ToolCommand ImportPngCommand = {
    "import-png",
    "Reads a view sheet into one layer of a vehicle and saves the document; nothing of the "
    "vehicle changes when the sheet is refused.",
    Arguments, Options, Run};

} // namespace kwy::tool
