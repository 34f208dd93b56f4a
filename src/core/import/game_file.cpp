#include "core/import/game_file.h"

#include "core/platform/regular_file.h"

#include <new>

namespace kwy {

std::optional<QByteArray> ReadGameFile(const QString &path, std::int64_t cap) {
  FileBytes file = ReadRegularFile(path, cap);
  if (file.problem == FileProblem::OutOfMemory)
    throw std::bad_alloc();
  if (file.problem != FileProblem::None)
    return std::nullopt;
  return std::move(file.bytes);
}

} // namespace kwy
