/*
 * Prints the vehicle sets of one category of an installed game, a line for each, in the order
 * LoadSets returns them. The category goes into the load itself, so nothing is filtered here, and
 * an empty result prints nothing and still counts as success.
 */
#include "core/import/game_installation.h"
#include "core/platform/standard_streams.h"
#include "tool/game_tool.h"
#include "tool/tool_command.h"

#include <cstdio>

namespace kwy::tool {

extern const ToolCommand GameSetsCommand;

namespace {

constexpr char CategoryOption[] = "category";

int Run(const ToolArgs &args) {
  int exitCode = ExitOk;
  const std::optional<GameInstallationArg> game = OpenGameInstallation(args.Argument(0), exitCode);
  if (!game)
    return exitCode;
  const SetsLoad load = LoadSets(game->folder, game->texts, args.Number(CategoryOption));
  if (!load.ok)
    return Fail(QStringLiteral("%1 is not a readable vehicle catalogue").arg(load.path));
  for (const GameSet &set : load.sets) {
    // Zeros pad the number to five digits, so set 42 prints as 00042, a tab and its name; a longer
    // number would not be cut.
    const QByteArray line =
        (QStringLiteral("%1\t").arg(set.Number, 5, 10, QChar(u'0')) + set.Name + u'\n').toUtf8();
    WriteStandardOutput(line);
  }
  return ExitOk;
}

const ToolArgument Arguments[] = {{"INSTALLDIR", "the folder of an installed game"}};

const ToolOption Options[] = {
    RequiredNumber(CategoryOption, "K", 1, CategoryItemCount - 1, "the category, 1 to 16")};

} // namespace

extern const ToolCommand GameSetsCommand = {
    "game-sets", "Lists the vehicle sets of a category of an installed game: number TAB name.",
    Arguments, Options, Run};

} // namespace kwy::tool
