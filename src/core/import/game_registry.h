#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace kwy {

// The key under the current user where the game records its installation
// folders, one string value per installation.
inline constexpr char16_t GameRegistryKey[] = u"Software\\TarnikZu_RuRIRo";

struct RegistryValue {
  RegistryValue() = default;
  RegistryValue(QString valueName, QString valueData, QString shownData = {})
      : name(std::move(valueName)), data(std::move(valueData)), shown(std::move(shownData)) {}

  QString name;
  QString data;
  // The data as the registry holds it, as the game and its user know it:
  // under Wine the Windows path that `data` was taken from; empty where it
  // is `data` itself.
  QString shown;
};

// The string values of the game's key in the order the registry lists them,
// each value's data a path of this system; empty when the key is missing. The
// key is opened for reading only and never created or written. On Windows this
// is the registry itself. Elsewhere the game runs under Wine: the key is read
// from user.reg of the Wine prefix and each path is taken through the prefix's
// drive links.
std::vector<RegistryValue> GameRegistryValues();

// The Wine prefix of the user: $WINEPREFIX, else ~/.wine.
QString WinePrefix();

// The string values of `key` in a Wine registry file (user.reg): the section
// "[key]" with its backslashes doubled, compared ignoring case, and its lines
// "name"="data" or "name"=str(2):"data", unescaped; other value kinds and the
// default value are left out.
std::vector<RegistryValue> ReadWineRegistryKey(QByteArrayView file, QStringView key);

// A Windows path "X:\..." as a path through the prefix's link
// dosdevices/x:, each folder looked up ignoring case as Wine does; a trailing
// backslash stays a trailing "/". Empty for a path without a drive letter.
QString MapWinePath(const QString &prefix, const QString &windowsPath);

// The other way: the Windows path by which programs under the prefix reach
// `folder` ("C:\Games\KOLP\", a trailing separator kept), through the drive
// whose folder holds it most closely. A drive of the whole file system (Wine's
// Z:) does not count: a folder outside the Windows drives keeps its own path.
// Empty when no drive holds it.
QString WindowsPathOf(const QString &prefix, const QString &folder);

// An installation folder as the game's user knows it: on Windows the folder
// itself; elsewhere its Windows path under the user's Wine prefix, or the
// folder itself outside the prefix's drives.
QString ShownInstallationFolder(const QString &folder);

} // namespace kwy
