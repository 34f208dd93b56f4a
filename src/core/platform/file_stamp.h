#pragma once

#include <QString>

#include <cstdint>

namespace kwy {

// What tells whether a file at a path changed since it was last looked at:
// which file it is, its size and when it was last written (and, where the
// system keeps it, when anything of it last changed, which no program can
// set back). Links are followed.
struct FileStamp {
  bool exists = false;
  std::uint64_t volume = 0; // with `file`, the file's identity while it exists
  std::uint64_t file = 0;
  std::int64_t size = 0;
  std::int64_t written = 0; // in the system's units
  std::int64_t changed = 0; // 0 where the system keeps no such time (Windows)

  friend bool operator==(const FileStamp &, const FileStamp &) = default;
  // Whether it is the same file as `other`, both existing.
  bool SameFileAs(const FileStamp &other) const {
    return exists && other.exists && volume == other.volume && file == other.file;
  }
};

FileStamp StampOf(const QString &path);

} // namespace kwy
