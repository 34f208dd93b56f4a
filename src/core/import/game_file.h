#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kwy {

// The whole content of a file of the game's installation, opened read only
// (the installation is never written); nothing when it cannot be read. The
// readers work on the bytes in memory, so a file that changes meanwhile
// cannot take them outside their buffer.
std::optional<QByteArray> ReadGameFile(const QString &path);

} // namespace kwy
