#pragma once

#include "core/import/catalogue.h"
#include "core/import/game_registry.h"
#include "core/import/game_texts.h"
#include "core/platform/file_status.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kwy {

// The game readers applied to an installation folder: each reads the
// files it needs ignoring the letter case of their names and reports the path
// of a file it could not use, for the caller's file error.

// An installation folder: the path this program reads it by, and the path
// the game's user knows it by (the registry's; under Wine a Windows path).
struct ListedInstallation {
  QString folder;
  QString shown;

  bool operator==(const ListedInstallation &) const = default;
};

// The installation folders among the game's registry values: those whose
// name contains "_PFAD" (letter case counts) and whose folder is an
// installation, in the registry's order, unchanged, duplicates kept.
std::vector<ListedInstallation> RegistryInstallations(const std::vector<RegistryValue> &values);

// The text table that choosing an installation selects: the file named by the
// language entry of kolp.ini when it exists in the folder, else kolp.lnv.
struct GameTextChoice {
  // None when kolp.ini was read; else why not, and nothing else holds.
  FileProblem iniProblem = FileProblem::None;
  bool entryFound = false; // false: kolp.ini has no usable language entry (the caller warns)
  QString iniPath;
  QString textFile; // relative to the folder
};
GameTextChoice ChooseGameTextFile(const QString &folder);

struct GameTextsLoad {
  bool ok = false; // false: `path` could not be opened; the table is empty
  QString path;
  GameTexts texts;
};
GameTextsLoad LoadGameTexts(const QString &folder, const QString &textFile);

struct SetsLoad {
  bool ok = false; // false: the catalogue at `path` is missing or not one
  QString path;
  std::vector<GameSet> sets;
};
SetsLoad LoadSets(const QString &folder, const GameTexts &texts, int item,
                  const CatalogueProgress &progress = {});

struct SetVehiclesLoad {
  bool ok = false;
  QString path;
  SetVehicles set;
};
SetVehiclesLoad LoadSetVehicles(const QString &folder, const GameTexts &texts, std::uint16_t set);

// Reads zoom layer `layer` of the vehicles of set `set` from kolp.fz2 (zoom 2)
// or kolp.fz4 (zoom 4); with no vehicles nothing is read.
struct ZoomArchiveLoad {
  bool ok = false; // false: the archive at `path` is missing or not one
  QString path;
};
ZoomArchiveLoad LoadStandardZoom(const QString &folder, std::uint16_t set, int layer,
                                 const std::vector<std::unique_ptr<TVehicle>> &vehicles,
                                 const CatalogueProgress &progress = {});

} // namespace kwy
