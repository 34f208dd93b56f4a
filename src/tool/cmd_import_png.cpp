#include "core/platform/path_compare.h"
#include "render/sheet/sheet_files.h"
#include "tool/sheet_tool.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"

#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ImportPngCommand;

namespace {

int Run(const QStringList &args) {
  const auto r = ParseSheetArgs(args, SheetDirection::Import);
  if (!r)
    return UsageError(ImportPngCommand);
  auto opened = OpenVehicleOrReport(r->document, r->fleet, r->vehicle, r->layer);
  if (!opened)
    return ExitFailure;
  TDocument &doc = *opened->doc;
  TVehicle &vehicle = *opened->vehicle;
  const QString output = QFileInfo(r->output).absoluteFilePath();
  const bool inPlace = SamePath(output, doc.FileName);
  if (inPlace && !r->force)
    return Fail(QStringLiteral("%1 is the document read; --force writes over it").arg(r->output));

  const SheetWords words =
      ReadViewSheet(vehicle, r->layer, SheetPathsFor(QFileInfo(r->sheet).absoluteFilePath()),
                    r->threshold ? AlphaRule::Threshold : AlphaRule::Refuse);
  if (!words.issue.ok()) {
    QString message = SheetIssueText(words.issue);
    if (words.issue.kind == SheetIssueKind::PartialAlpha)
      message += QStringLiteral("; --threshold takes pixels of at least half opacity as opaque "
                                "and the others as transparent");
    return Fail(message);
  }
  PlaceSheet(vehicle, r->layer, words);
  if (r->layer != LayerNormal)
    vehicle.ZoomModified[std::size_t(r->layer)] = true;
  doc.Modified = true;
  return SaveExitCode(inPlace ? SaveDocument(doc) : SaveDocumentAs(doc, output));
}

} // namespace

const ToolCommand ImportPngCommand = {
    "import-png",
    "DOC.kwy --fleet F --vehicle V [--layer L] NAME -o OUT.kwy [--threshold] [--force]",
    "reads the sheet NAME (NAME.png, and NAME.types.png and NAME.json where they are) into one "
    "layer (2 unless given) and saves the document as OUT, as Save As does; OUT may be DOC only "
    "with --force. --threshold takes partly transparent pixels as opaque from half opacity up, "
    "which are refused otherwise",
    Run};

} // namespace kwy::tool
