#pragma once

#include "core/import/game_texts.h"

#include <QString>

#include <optional>

namespace kwy::tool {

// An installation named on the command line, with the text table that
// choosing it in the import dialog loads.
struct GameInstallationArg {
  QString folder; // ends in a separator
  GameTexts texts;
};

// Checks the folder and loads its texts. Prints the failure and sets
// `exitCode` when the folder is not an installation or its kolp.ini cannot be
// read; the dialog's warnings (no language entry, no text table) go to stderr
// and the command goes on.
std::optional<GameInstallationArg> OpenGameInstallation(const QString &dir, int &exitCode);

} // namespace kwy::tool
