#include "core/platform/standard_streams.h"
#include "tool/tool_command.h"

#include "core/lang/lang_check.h"

#include <cstdio>

namespace kwy::tool {

extern const ToolCommand CheckLngCommand;

namespace {

// One line per problem on stdout, so that the list can be read or filtered.
int Run(const ToolArgs &args) {
  const QString &path = args.Argument(0);
  const QStringList problems = CheckLangFile(path);
  for (const QString &problem : problems)
    WriteStandardOutput((path + QStringLiteral(": ") + problem + u'\n').toLocal8Bit());
  return problems.isEmpty() ? ExitOk : ExitFailure;
}

const ToolArgument Arguments[] = {{"FILE.lng", "the language file"}};

} // namespace

const ToolCommand CheckLngCommand = {
    "check-lng",
    "Checks that a language file holds every text the program uses, with the right placeholders; "
    "prints one line per problem.",
    Arguments,
    {},
    Run};

} // namespace kwy::tool
