#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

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
// written); nothing when it cannot be read: when it is not a regular file,
// is larger than `cap` or than the memory budget allows. The readers work on
// the bytes in memory, so a file that changes meanwhile cannot take them
// outside their buffer.
std::optional<QByteArray> ReadGameFile(const QString &path, std::int64_t cap);

} // namespace kwy
