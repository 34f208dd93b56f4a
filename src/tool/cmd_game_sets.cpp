#include "core/import/game_installation.h"
#include "tool/game_tool.h"
#include "tool/tool_command.h"

#include <cstdio>

namespace kwy::tool {

extern const ToolCommand GameSetsCommand;

namespace {

int Run(const QStringList &args) {
  QString dir;
  QHash<QString, QString> values;
  const QString category = QStringLiteral("--category");
  if (!ParseGameArgs(args, {category}, {}, dir, values) || !values.contains(category))
    return UsageError(GameSetsCommand);
  const std::optional<int> item = ParseNumber(values[category], 1, CategoryItemCount - 1);
  if (!item)
    return UsageError(GameSetsCommand);

  int exitCode = ExitOk;
  const std::optional<GameInstallationArg> game = OpenGameInstallation(dir, exitCode);
  if (!game)
    return exitCode;
  const SetsLoad load = LoadSets(game->folder, game->texts, *item);
  if (!load.ok)
    return Fail(QStringLiteral("%1 is not a readable vehicle catalogue").arg(load.path));
  for (const GameSet &set : load.sets) {
    const QByteArray line =
        (QStringLiteral("%1\t").arg(set.Number, 5, 10, QChar(u'0')) + set.Name + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
  }
  return ExitOk;
}

} // namespace

extern const ToolCommand GameSetsCommand = {
    "game-sets", "INSTALLDIR --category K",
    "lists the vehicle sets of category K (1-16) of an installed game: number TAB name", Run};

} // namespace kwy::tool
