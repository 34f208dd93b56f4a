#include "tool/tool_command.h"
#include "tool/tool_document.h"

namespace kwy::tool {

extern const ToolCommand ResaveCommand;

namespace {

int Run(const QStringList &args) {
  if (args.size() != 1)
    return UsageError(ResaveCommand);
  const auto doc = OpenDocumentOrReport(args[0]);
  if (!doc)
    return ExitFailure;
  return SaveExitCode(SaveDocument(*doc));
}

} // namespace

const ToolCommand ResaveCommand = {
    "resave", "DOC.kwy",
    "opens DOC and saves it in place as Save does (writes the zoom files that need it)", Run};

} // namespace kwy::tool
