#include "tool/tool_command.h"

#include <iterator>

namespace kwy::tool {

// Every command's definition, in its cmd_<name>.cpp. Add a new command here
// and to the table below.
extern const ToolCommand CheckLngCommand;
extern const ToolCommand ConvertCommand;
extern const ToolCommand DumpCommand;
extern const ToolCommand InfoCommand;
extern const ToolCommand ResaveCommand;
extern const ToolCommand GameSetsCommand;
extern const ToolCommand ImportUfgCommand;
extern const ToolCommand RenderCommand;
extern const ToolCommand ExportPngCommand;
extern const ToolCommand ImportPngCommand;
extern const ToolCommand GameImportCommand;

extern const ToolCommand *const Commands[];
extern const int CommandCount;

const ToolCommand *const Commands[] = {
    &InfoCommand,      &DumpCommand,      &ConvertCommand,    &ResaveCommand,
    &RenderCommand,    &ExportPngCommand, &ImportPngCommand,  &CheckLngCommand,
    &ImportUfgCommand, &GameSetsCommand,  &GameImportCommand,
};
const int CommandCount = int(std::size(Commands));

} // namespace kwy::tool
