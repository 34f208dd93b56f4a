#include "tool/tool_command.h"

#include "core/lang/lang_check.h"

#include <cstdio>

namespace kwy::tool {

extern const ToolCommand CheckLngCommand;

namespace {

// One line per problem on stdout, so that the list can be read or filtered.
int Run(const QStringList &args) {
  if (args.size() != 1)
    return UsageError(CheckLngCommand);
  const QStringList problems = CheckLangFile(args.first());
  for (const QString &problem : problems)
    std::printf("%s: %s\n", args.first().toLocal8Bit().constData(),
                problem.toLocal8Bit().constData());
  return problems.isEmpty() ? ExitOk : ExitFailure;
}

} // namespace

const ToolCommand CheckLngCommand = {
    "check-lng", "FILE.lng",
    "checks that a language file holds every text the program uses, with the right placeholders",
    Run};

} // namespace kwy::tool
