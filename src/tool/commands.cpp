/*
 * Gathers the separately defined commands into one table and exposes it as a span. The table holds
 * only their addresses, so it does not depend on the order in which the files' objects are
 * initialized.
 */
#include "tool/tool_command.h"

#include <iterator>
#include <span>

namespace kwy::tool {

// Every command's definition, in its cmd_<name>.cpp. Add a new command here
// and to the table below (see tool_command.h).
extern const ToolCommand CheckLngCommand;
extern const ToolCommand ConvertCommand;
extern const ToolCommand DiffCommand;
extern const ToolCommand DumpCommand;
extern const ToolCommand InfoCommand;
extern const ToolCommand ResaveCommand;
extern const ToolCommand GameSetsCommand;
extern const ToolCommand ImportUfgCommand;
extern const ToolCommand RenderCommand;
extern const ToolCommand RenderTrainCommand;
extern const ToolCommand ThumbnailCommand;
extern const ToolCommand ExportPngCommand;
extern const ToolCommand ImportPngCommand;
extern const ToolCommand GameImportCommand;
extern const ToolCommand ScaleCommand;

// A const at namespace scope is private to its file by default; this earlier extern declaration
// gives the definition below external linkage.
extern const std::span<const ToolCommand *const> Commands;

namespace {

// PrintToolHelp lists commands in the order of the span it is given, so the order here matters to
// readers.
const ToolCommand *const Table[] = {
    &InfoCommand,   &DumpCommand,        &DiffCommand,      &ConvertCommand,   &ResaveCommand,
    &RenderCommand, &RenderTrainCommand, &ThumbnailCommand, &ExportPngCommand, &ImportPngCommand,
    &ScaleCommand,  &CheckLngCommand,    &ImportUfgCommand, &GameSetsCommand,  &GameImportCommand,
};

} // namespace

const std::span<const ToolCommand *const> Commands = Table;

} // namespace kwy::tool
