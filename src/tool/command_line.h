#pragma once

#include "tool/tool_command.h"

#include <QStringList>

#include <cstdio>
#include <span>

namespace kwy::tool {

// Runs `command` on the arguments after its name: parses them with the
// command's lists, prints its help on stdout for -h or --help (status 0),
// prints a usage error that names the culprit on stderr (status 2), and
// otherwise returns what the command returns.
int RunCommand(const ToolCommand &command, const QStringList &args);

// "kwytool render DOC.kwy --fleet F ... [--zoom Z] -o OUT"
QString UsageLine(const ToolCommand &command);
// The whole help of one command: usage, summary, arguments, options, statuses.
void PrintCommandHelp(const ToolCommand &command, FILE *to);
// The tool's own help: every command with its usage and summary.
void PrintToolHelp(std::span<const ToolCommand *const> commands, FILE *to);

// Prints "kwytool NAME: <message>" and the command's usage line on stderr and
// returns ExitUsage.
int UsageError(const ToolCommand &command, const QString &message);

} // namespace kwy::tool
