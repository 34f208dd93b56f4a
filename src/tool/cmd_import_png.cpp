/*
 * Reads view sheets into vehicle layers and saves the document under the name given with -o. Run
 * either takes one sheet for a chosen vehicle or, with --all, a folder whose file names tell the
 * fleet, vehicle and layer. On both paths reading and placing are separate steps: ReadViewSheet
 * returns words or an issue, and Place changes the document only once every sheet wanted has been
 * accepted. Saving comes last, so a refusal writes no document.
 */
#include "core/platform/path_compare.h"
#include "core/save/document_save.h"
#include "render/sheet/sheet_files.h"
#include "tool/command_line.h"
#include "tool/sheet_batch.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"
#include "tool/vehicle_options.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace kwy::tool {

extern const ToolCommand ImportPngCommand;

namespace {

constexpr char ThresholdFlag[] = "threshold";
constexpr char ForceFlag[] = "force";

// Partly transparent pixels are refused by default, so opacity is rounded only when the user asks
// for it.
AlphaRule RuleOf(const ToolArgs &args) {
  return args.Flag(ThresholdFlag) ? AlphaRule::Threshold : AlphaRule::Refuse;
}

// Joins up to three pieces: the issue's own text, the file's reason if there is one, and the hint
// about --threshold, which is added only for partial alpha.
QString RefusalText(const SheetIssue &issue) {
  QString message = SheetIssueText(issue);
  if (issue.problem != FileProblem::None)
    message += QStringLiteral(": ") + ReasonText({issue.problem});
  if (issue.kind == SheetIssueKind::PartialAlpha)
    message += QStringLiteral("; --threshold takes pixels of at least half opacity as opaque "
                              "and the others as transparent");
  return message;
}

// A sheet read for a layer of a vehicle, ready to be put in place.
struct TakenSheet {
  // Borrowed from the document, which must outlive this entry and keep the vehicle in its fleet.
  TVehicle *vehicle;
  int layer;
  SheetWords words;
};

// Every sheet of the folder `folder` read against its vehicle's layer. Each
// one refused is reported; any refusal refuses them all (nothing returned).
std::optional<std::vector<TakenSheet>> ReadAllSheets(TDocument &doc, const QString &folder,
                                                     AlphaRule rule) {
  const QDir dir(folder);
  if (!dir.exists()) {
    Fail(QStringLiteral("cannot read %1: no such folder").arg(folder));
    return std::nullopt;
  }
  std::vector<TakenSheet> sheets;
  int refused = 0;
  // Sorting by name gives reports and placements a fixed order. It is the order of text, not of
  // numbers, so 10-0-0.png comes before 2-0-0.png.
  for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
    // A file whose name is not that of a batch sheet is skipped without a message and does not
    // count as refused.
    const std::optional<BatchSheet> sheet = BatchSheetOf(file);
    if (!sheet)
      continue;
    const QString name = dir.filePath(file);
    TVehicle *vehicle = nullptr;
    QString missing;
    const auto f = std::size_t(sheet->fleet);
    const auto v = std::size_t(sheet->vehicle);
    // The order of these tests matters: each one makes the next index valid, and the last one also
    // sets the vehicle pointer. With two fleets, the sheet 2-0-0 stops at the first test with "no
    // fleet 2", and the pointer stays null, which is why the loop must continue before using it.
    if (f >= doc.Fleets.size())
      missing = QStringLiteral("the document has no fleet %1").arg(f);
    else if (v >= doc.Fleets[f]->Vehicles.size())
      missing = QStringLiteral("fleet %1 has no vehicle %2").arg(f).arg(v);
    else if (!(vehicle = doc.Fleets[f]->Vehicles[v].get())->LayerPresent(sheet->layer))
      missing =
          QStringLiteral("vehicle %1 of fleet %2 has no layer %3").arg(v).arg(f).arg(sheet->layer);
    if (!missing.isEmpty()) {
      // Fail serves only for its message here. The loop goes on, so that one run names each
      // refused sheet and not just the first.
      Fail(QStringLiteral("%1: %2").arg(name, missing));
      ++refused;
      continue;
    }
    SheetWords words = ReadViewSheet(*vehicle, sheet->layer, SheetPathsFor(name), rule);
    if (!words.issue.Ok()) {
      Fail(RefusalText(words.issue));
      ++refused;
      continue;
    }
    sheets.push_back({vehicle, sheet->layer, std::move(words)});
  }
  // Refusals are looked at before emptiness; otherwise a folder in which every sheet was refused
  // would be reported as holding none.
  if (refused > 0) {
    Fail(QStringLiteral("nothing imported from %1: %2 sheet(s) refused").arg(folder).arg(refused));
    return std::nullopt;
  }
  if (sheets.empty()) {
    Fail(QStringLiteral("%1 holds no sheet named F-V-LAYER.png").arg(folder));
    return std::nullopt;
  }
  return sheets;
}

// Puts accepted words into the layer and marks the change. A zoom layer needs its own flag besides
// the document's; the normal layer has only the document's.
void Place(TDocument &doc, TVehicle &vehicle, int layer, const SheetWords &words) {
  PlaceSheet(vehicle, layer, words);
  if (layer != LayerNormal)
    vehicle.ZoomModified[std::size_t(layer)] = true;
  doc.Modified = true;
}

int Run(const ToolArgs &args) {
  if (const std::optional<int> refused = RefuseMixedSelection(ImportPngCommand, args))
    return *refused;
  const QString &given = args.Argument(0);
  const QString target = args.Text(OutputName);
  // Made absolute so that SameFile compares two full paths. The messages keep the target as the
  // user typed it.
  const QString output = QFileInfo(target).absoluteFilePath();
  // Asked before anything is read: writing over the input is a use that
  // --force allows, not a file that failed.
  const bool inPlace = SameFile(output, QFileInfo(given).absoluteFilePath());
  if (inPlace && !args.Flag(ForceFlag))
    return UsageError(
        ImportPngCommand,
        QStringLiteral("-o %1 is the document read; --force writes over it").arg(target));

  // Declared outside both branches because the vehicle pointers used in them point into this
  // document and the save after them still needs it.
  std::unique_ptr<TDocument> doc;
  if (args.Flag(AllFlag)) {
    doc = OpenDocumentOrReport(given);
    if (!doc)
      return ExitFailure;
    const auto sheets = ReadAllSheets(*doc, args.Argument(1), RuleOf(args));
    if (!sheets)
      return ExitFailure;
    // Reached only with the complete list, so no vehicle has changed if a single sheet was
    // refused.
    for (const TakenSheet &sheet : *sheets)
      Place(*doc, *sheet.vehicle, sheet.layer, sheet.words);
  } else {
    auto opened = OpenNamedVehicle(given, args, VehicleUse::Change);
    if (!opened)
      return ExitFailure;
    // Moving the owner does not move the document itself, so opened->vehicle stays valid for the
    // lines below.
    doc = std::move(opened->doc);
    // The sheet's files named as the user named the sheet.
    const int layer = ChosenLayer(args);
    const SheetWords words =
        ReadViewSheet(*opened->vehicle, layer, SheetPathsFor(args.Argument(1)), RuleOf(args));
    if (!words.issue.Ok())
      return Fail(RefusalText(words.issue));
    Place(*doc, *opened->vehicle, layer, words);
  }
  // The same test that asked for --force picks the kind of save: in place under the document's own
  // name, or under the new path.
  return SaveExitCode(inPlace ? SaveDocument(*doc) : SaveDocumentAs(*doc, output), *doc, target);
}

const ToolArgument Arguments[] = {
    {"DOC.kwy", "the document"},
    {"NAME", "the sheet to read: NAME.png, and NAME.types.png and NAME.json where they are; "
             "with --all the folder of the sheets"}};

const ToolOption Options[] = {
    ChosenFleetOption,
    ChosenVehicleOption,
    ChosenLayerOption,
    FlagOption(AllFlag, "every sheet F-V-LAYER in the folder NAME, each into its layer; one "
                        "refused sheet refuses them all"),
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
    "vehicle changes when the sheet is refused. With --all, every sheet of a folder that "
    "export-png --all wrote, and nothing is written when any of them is refused.",
    Arguments, Options, Run};

} // namespace kwy::tool
