#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kwy {

// The whole content of a file an import reads (of the game's installation or
// of the older single-vehicle pair), opened read only (neither is ever
// written); nothing when it cannot be read. The readers work on the bytes in
// memory, so a file that changes meanwhile cannot take them outside their
// buffer.
std::optional<QByteArray> ReadGameFile(const QString &path);

} // namespace kwy
