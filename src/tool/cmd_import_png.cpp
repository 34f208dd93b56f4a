#include "core/platform/path_compare.h"
#include "core/save/document_save.h"
#include "render/sheet/sheet_files.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/vehicle_options.h"

#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ImportPngCommand;

namespace {

constexpr char OutputOption[] = "o";
constexpr char ThresholdFlag[] = "threshold";
constexpr char ForceFlag[] = "force";

int Run(const ToolArgs &args) {
  const QString &given = args.Argument(0);
  const int layer = args.Number(LayerName);
  const auto opened = OpenNamedVehicle(given, args);
  if (!opened)
    return ExitFailure;
  TDocument &doc = *opened->doc;
  TVehicle &vehicle = *opened->vehicle;
  const QString target = args.Text(OutputOption);
  const QString output = QFileInfo(target).absoluteFilePath();
  const bool inPlace = SamePath(output, doc.FileName);
  if (inPlace && !args.Flag(ForceFlag))
    return Fail(QStringLiteral("%1 is the document read; --force writes over it").arg(target));

  const SheetWords words =
      ReadViewSheet(vehicle, layer, SheetPathsFor(QFileInfo(args.Argument(1)).absoluteFilePath()),
                    args.Flag(ThresholdFlag) ? AlphaRule::Threshold : AlphaRule::Refuse);
  if (!words.issue.Ok()) {
    QString message = SheetIssueText(words.issue);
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
    TextOption(OutputOption, "OUT.kwy", OptionUse::Required,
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
