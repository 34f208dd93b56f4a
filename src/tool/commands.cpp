#include "tool/tool_command.h"

namespace kwy::tool {

// Every command's definition, in its cmd_<name>.cpp. Add a new command here
// and to the table below.
// extern const ToolCommand InfoCommand;

extern const ToolCommand *const Commands[];
extern const int CommandCount;

const ToolCommand *const Commands[] = {
    nullptr, // keeps the table non-empty until the first command lands
};
const int CommandCount = 0;

} // namespace kwy::tool
