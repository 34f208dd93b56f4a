#pragma once

#include <QStringList>

namespace kwy::tool {

// Exit codes of every command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1; // unreadable or unwritable file, refused input
inline constexpr int ExitUsage = 2;   // bad arguments

// One command of kwytool. `run` gets the arguments after the command name and
// returns an exit code; it reports failures itself as one line on stderr.
struct ToolCommand {
  const char *name;
  const char *usage;   // arguments, e.g. "DOC.kwy [--pixels]"
  const char *summary; // one line for --help
  int (*run)(const QStringList &args);
};

// Prints "kwytool: <message>" on stderr and returns ExitFailure.
int Fail(const QString &message);
// Prints "kwytool: warning: <message>" on stderr; the command goes on.
void Warn(const QString &message);
// Prints the warning and makes the run end with ExitFailure even when the
// command completes: part of an input could not be read (a zoom file whose
// layer is left out), so what the command made or showed is not whole.
void WarnIncomplete(const QString &message);
// Prints the usage of `command` on stderr and returns ExitUsage.
int UsageError(const ToolCommand &command);

} // namespace kwy::tool
