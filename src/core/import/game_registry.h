#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace kwy {

// The key under the current user where the game records its installation
// folders, one string value per installation.
inline constexpr char16_t GameRegistryKey[] = u"Software\\TarnikZu_RuRIRo";

struct RegistryValue {
  QString name;
  QString data;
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

} // namespace kwy
