/*
 * Turns a folder argument into an installation with its texts. The folder is resolved and checked
 * first, since the text table is then chosen and loaded from it. A bad folder or unreadable
 * kolp.ini ends the attempt, while a missing entry or table only warns.
 */
#include "tool/game_tool.h"

#include "core/import/game_installation.h"
#include "core/import/game_paths.h"
#include "tool/tool_command.h"

namespace kwy::tool {

// `exitCode` is written on the two failing paths alone; on success it keeps the caller's value.
std::optional<GameInstallationArg> OpenGameInstallation(const QString &dir, int &exitCode) {
  GameInstallationArg game;
  game.folder = BrowsedInstallationFolder(dir, FolderCase::AsChosen);
  if (!IsInstallationFolder(game.folder)) {
    exitCode = Fail(QStringLiteral("%1 is not an installation of the game (kolp.fzg and kolp.ini)")
                        .arg(game.folder));
    return std::nullopt;
  }
  const GameTextChoice choice = ChooseGameTextFile(game.folder);
  if (choice.iniProblem != FileProblem::None) {
    exitCode = Fail(
        QStringLiteral("cannot read %1: %2").arg(choice.iniPath, ReasonText({choice.iniProblem})));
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

} // namespace kwy::tool
