/*
 * Turns an out-of-memory read result into std::bad_alloc; other problems stay in the returned
 * FileBytes.
 */
#include "core/import/game_file.h"

#include <new>

namespace kwy {

FileBytes ReadGameFile(const QString &path, std::int64_t cap) {
  FileBytes file = ReadRegularFile(path, cap);
  if (file.problem == FileProblem::OutOfMemory)
    throw std::bad_alloc();
  return file;
}

} // namespace kwy
