#include "core/save/document_save.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"

#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ConvertCommand;

namespace {

// Save As: OUT and every zoom file under OUT's name; nothing under IN's
// name is touched.
int Run(const ToolArgs &args) {
  const auto doc = OpenDocumentOrReport(args.Argument(0));
  if (!doc)
    return ExitFailure;
  const QString &out = args.Argument(1);
  return SaveExitCode(SaveDocumentAs(*doc, QFileInfo(out).absoluteFilePath()), *doc, out);
}

const ToolArgument Arguments[] = {{"IN.kwy", "the document to read"},
                                  {"OUT.kwy", "the document to write"}};

} // namespace

const ToolCommand ConvertCommand = {
    "convert",
    "Opens IN and saves it as OUT, with all its zoom files beside OUT (as Save As does).",
    Arguments,
    {},
    Run};

} // namespace kwy::tool
