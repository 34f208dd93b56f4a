#include "tool/tool_command.h"
#include "tool/tool_document.h"

#include <QFileInfo>

namespace kwy::tool {

extern const ToolCommand ConvertCommand;

namespace {

// Save As: OUT and every zoom file under OUT's name; nothing under IN's
// name is touched.
int Run(const QStringList &args) {
  if (args.size() != 2)
    return UsageError(ConvertCommand);
  const auto doc = OpenDocumentOrReport(args[0]);
  if (!doc)
    return ExitFailure;
  return SaveExitCode(SaveDocumentAs(*doc, QFileInfo(args[1]).absoluteFilePath()));
}

} // namespace

const ToolCommand ConvertCommand = {
    "convert", "IN.kwy OUT.kwy",
    "opens IN and saves it as OUT, with all its zoom files beside OUT (as Save As does)", Run};

} // namespace kwy::tool
