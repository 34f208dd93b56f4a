/*
 * Opens the one document named on the command line and saves it straight back under its own name;
 * the outcome of the save becomes the exit status.
 */
#include "core/save/document_save.h"
#include "tool/tool_command.h"
#include "tool/tool_document.h"

namespace kwy::tool {

extern const ToolCommand ResaveCommand;

namespace {

int Run(const ToolArgs &args) {
  const auto doc = OpenDocumentOrReport(args.Argument(0));
  if (!doc)
    return ExitFailure;
  return SaveExitCode(SaveDocument(*doc), *doc, args.Argument(0));
}

const ToolArgument Arguments[] = {{"DOC.kwy", "the document"}};

} // namespace

const ToolCommand ResaveCommand = {
    "resave",
    "Opens DOC and saves it in place as Save does (writes the zoom files that need it).",
    Arguments,
    {},
    Run};

} // namespace kwy::tool
