#include "core/import/game_file.h"

#include <QFile>

namespace kwy {

std::optional<QByteArray> ReadGameFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return std::nullopt;
  return data;
}

} // namespace kwy
