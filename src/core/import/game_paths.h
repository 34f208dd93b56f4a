#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kwy {

// File and folder names of an installation of the game. Each is appended to
// the installation folder as it stands, with no separator added: a folder
// without its trailing separator glues the name to its last component and so
// names a file that does not exist.
inline constexpr char CatalogueFileName[] = "kolp.fzg";
inline constexpr char GameIniFileName[] = "kolp.ini";
inline constexpr char DefaultGameTextFileName[] = "kolp.lnv";
inline constexpr char AlternativeZoomFolderName[] = "zoom2";

// The game is a Windows program, so the letter case of the names in its folder
// is arbitrary. Returns `folder` + `name` with each component of `name`, and
// the component of `folder` it is glued to, replaced by the entry of the same
// name ignoring case when the exact spelling does not exist (the exact one
// wins, then the first in sorted order). Components never found are kept as
// spelled, so the result then names nothing. `name` uses "/" between folders.
QString GamePath(const QString &folder, const QString &name);

// True when `folder` is a folder holding both the catalogue and kolp.ini.
bool IsInstallationFolder(const QString &folder);

// The letters of a folder chosen with Browse: as chosen, or a-z in upper case.
enum class FolderCase { AsChosen, Upper };

// A folder chosen with Browse as the list keeps it: ending in a separator and
// its letters as `letters` says. The program upper-cases on Windows only,
// where the file system ignores letter case.
QString BrowsedInstallationFolder(QString folder, FolderCase letters);
FolderCase BrowsedFolderCase();

// The path, without extension, of the alternative zoom files of vehicle
// `vehicle` of set `set`: folder + "zoom2" + separator + "%05d-%02d".
QString AlternativeZoomBase(const QString &folder, int set, int vehicle);

// The alternative zoom file of layer `layer` (".fz4" for zoom 4; ".fz2", else
// ".fzz" for zoom 2), looked up ignoring letter case; nothing when none exists.
std::optional<QString> FindAlternativeZoomFile(const QString &folder, int set, int vehicle,
                                               int layer);

} // namespace kwy
