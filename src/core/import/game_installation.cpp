/*
 * Ties the readers of the game's files to an installation folder: a load builds its path with
 * GamePath, reads the whole file under a size cap and hands the bytes to a parser. The path is
 * stored before the read, so a failed load still names the file for the caller's message. `ok`
 * turns true only once the file proved usable or when nothing had to be read. The text table comes
 * first, since the set and vehicle loads take the texts it yields.
 */
#include "core/import/game_installation.h"

#include "core/import/game_file.h"
#include "core/import/game_paths.h"
#include "core/import/game_text_file.h"
#include "core/import/zoom_archive.h"

#include <QFileInfo>

namespace kwy {

std::vector<ListedInstallation> RegistryInstallations(const std::vector<RegistryValue> &values) {
  std::vector<ListedInstallation> folders;
  // IsInstallationFolder looks on disk, so `data` must already be a path of this system; a value
  // whose path could not be mapped is empty and drops out.
  for (const RegistryValue &value : values)
    if (value.name.contains(QLatin1String("_PFAD")) && IsInstallationFolder(value.data))
      folders.push_back({value.data, value.shown.isEmpty() ? value.data : value.shown});
  return folders;
}

GameTextChoice ChooseGameTextFile(const QString &folder) {
  GameTextChoice choice;
  choice.iniPath = GamePath(folder, QLatin1String(GameIniFileName));
  choice.textFile = QLatin1String(DefaultGameTextFileName);
  const FileBytes ini = ReadGameFile(choice.iniPath, MaxGameTextFileBytes);
  choice.iniProblem = ini.problem;
  if (ini.problem != FileProblem::None)
    return choice;
  const std::optional<QString> entry = LanguageEntry(ReadGameTextLines(ini.bytes));
  choice.entryFound = entry.has_value();
  // An entry naming a missing file leaves the default table in place, yet `entryFound` stays true.
  if (entry && QFileInfo(GamePath(folder, *entry)).isFile())
    choice.textFile = *entry;
  return choice;
}

GameTextsLoad LoadGameTexts(const QString &folder, const QString &textFile) {
  GameTextsLoad load;
  load.path = GamePath(folder, textFile);
  const FileBytes file = ReadGameFile(load.path, MaxGameTextFileBytes);
  if (file.problem != FileProblem::None)
    return load;
  load.ok = true;
  load.texts = GameTexts::FromLines(ReadGameTextLines(file.bytes));
  return load;
}

SetsLoad LoadSets(const QString &folder, const GameTexts &texts, int item,
                  const CatalogueProgress &progress) {
  SetsLoad load;
  // Item 0 and unknown items have no bit: the empty list is a success, the disk is not touched and
  // `path` stays empty.
  if (CategoryBit(item) == 0) {
    load.ok = true;
    return load;
  }
  load.path = GamePath(folder, QLatin1String(CatalogueFileName));
  const FileBytes file = ReadGameFile(load.path, MaxGameArchiveBytes);
  if (file.problem != FileProblem::None)
    return load;
  std::optional<std::vector<GameSet>> sets = ReadSets(file.bytes, texts, item, progress);
  if (!sets)
    return load;
  load.ok = true;
  load.sets = std::move(*sets);
  return load;
}

SetVehiclesLoad LoadSetVehicles(const QString &folder, const GameTexts &texts, std::uint16_t set) {
  SetVehiclesLoad load;
  load.path = GamePath(folder, QLatin1String(CatalogueFileName));
  const FileBytes file = ReadGameFile(load.path, MaxGameArchiveBytes);
  if (file.problem != FileProblem::None)
    return load;
  std::optional<SetVehicles> read = ReadSetVehicles(file.bytes, texts, set);
  if (!read)
    return load;
  load.ok = true;
  load.set = std::move(*read);
  return load;
}

ZoomArchiveLoad LoadStandardZoom(const QString &folder, std::uint16_t set, int layer,
                                 const std::vector<std::unique_ptr<TVehicle>> &vehicles,
                                 const CatalogueProgress &progress) {
  ZoomArchiveLoad load;
  if (vehicles.empty()) {
    load.ok = true;
    return load;
  }
  load.path = GamePath(folder, QStringLiteral("kolp.fz%1").arg(LayerScale(layer)));
  const FileBytes file = ReadGameFile(load.path, MaxGameArchiveBytes);
  // The && keeps the parser away from a failed read. The list is const but the vehicles it points
  // to are not, so the layers land in the caller's objects.
  load.ok = file.problem == FileProblem::None &&
            ReadStandardZoom(file.bytes, set, layer, vehicles, progress);
  return load;
}

} // namespace kwy
