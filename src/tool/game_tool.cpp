#include "tool/game_tool.h"

#include "core/import/game_installation.h"
#include "core/import/game_paths.h"
#include "tool/tool_command.h"

#include <QHash>

namespace kwy::tool {

std::optional<GameInstallationArg> OpenGameInstallation(const QString &dir, int &exitCode) {
  GameInstallationArg game;
  game.folder = BrowsedInstallationFolder(dir, FolderCase::AsChosen);
  if (!IsInstallationFolder(game.folder)) {
    exitCode = Fail(QStringLiteral("%1 is not an installation of the game (kolp.fzg and kolp.ini)")
                        .arg(game.folder));
    return std::nullopt;
  }
  const GameTextChoice choice = ChooseGameTextFile(game.folder);
  if (!choice.iniOpened) {
    exitCode = Fail(QStringLiteral("cannot read %1").arg(choice.iniPath));
    return std::nullopt;
  }
  if (!choice.entryFound)
    Warn(QStringLiteral("kolp.ini names no text table; using %1").arg(choice.textFile));
  GameTextsLoad texts = LoadGameTexts(game.folder, choice.textFile);
  if (!texts.ok)
    Warn(QStringLiteral("cannot read %1; names and texts stay empty").arg(texts.path));
  game.texts = std::move(texts.texts);
  return game;
}

bool ParseGameArgs(const QStringList &args, const QStringList &options, const QStringList &flags,
                   QString &positional, QHash<QString, QString> &values) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    if (options.contains(arg) && i + 1 < args.size() && !values.contains(arg))
      values.insert(arg, args[++i]);
    else if (flags.contains(arg))
      values.insert(arg, QStringLiteral("1"));
    else if (!arg.startsWith(QLatin1String("--")) && positional.isEmpty())
      positional = arg;
    else
      return false;
  }
  return !positional.isEmpty();
}

std::optional<int> ParseNumber(const QString &text, int low, int high) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok || value < low || value > high)
    return std::nullopt;
  return value;
}

} // namespace kwy::tool
