#pragma once

#include "core/platform/regular_file.h"

#include <QString>

#include <cstdint>

namespace kwy {

// The largest files an import reads. The game's files carry no size of their
// own, so the caps are what their fields can reach:
//
// - the catalogue and the zoom archives reach their records through int32
//   distances from their index, so no record the game can find lies past
//   2 GiB (and the memory budget, checked before reading, is usually less);
// - the text files (kolp.ini, the text tables, the installation registry)
//   have no limit of their own; the game's are well below a megabyte, and
//   64 MiB leaves room for any translation;
// - the older single-vehicle pair holds at most a few fleets of tiles and
//   strings: 16 MiB is far more than any such file.
inline constexpr std::int64_t MaxGameArchiveBytes = std::int64_t(1) << 31;
inline constexpr std::int64_t MaxGameTextFileBytes = std::int64_t(64) << 20;
inline constexpr std::int64_t MaxSingleVehicleFileBytes = std::int64_t(16) << 20;

// The whole content of a file an import reads (of the game's installation or
// of the older single-vehicle pair), opened read only (neither is ever
// written), or why it cannot be read (not a regular file, larger than `cap`,
// what the system says). A file that the memory budget or the machine cannot hold throws
// std::bad_alloc before it is read, so that it ends the import with the
// program's out-of-memory error (the editor's box, kwytool's status 1) like
// any other allocation that fails. The readers work on the bytes in memory,
// so a file that changes meanwhile cannot take them outside their buffer.
FileBytes ReadGameFile(const QString &path, std::int64_t cap);

} // namespace kwy
