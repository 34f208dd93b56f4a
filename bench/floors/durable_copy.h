#pragma once

// The floors stand on the C library alone, as a careful small tool does:
// reading a file whole into one buffer that is reused, and writing a file
// durably, under a temporary name that is flushed to the disk and then
// renamed over the old file, the folder flushed once after the last file
// written there. A save takes the same care; the copy of the same files is
// its floor (save_bench), and the picture floor writes its files so
// (png_floor).

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kwy::floors {

// Reads the whole file at `path` into `buffer`, which grows as needed and
// keeps its size for the next file; the bytes read, or -1.
inline long long ReadWhole(const std::string &path, std::vector<char> &buffer) {
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (!f)
    return -1;
  std::setvbuf(f, nullptr, _IONBF, 0); // straight into the buffer
  std::size_t total = 0;
  for (;;) {
    if (buffer.size() < total + 65536)
      buffer.resize(total + 65536);
    const std::size_t n = std::fread(buffer.data() + total, 1, buffer.size() - total, f);
    if (n == 0)
      break;
    total += n;
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? -1 : static_cast<long long>(total);
}

// Flushes what was written to `f` to the disk.
inline bool FlushToDisk(std::FILE *f) {
  if (std::fflush(f) != 0)
    return false;
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return ::fsync(fileno(f)) == 0;
#endif
}

// Moves `temporary` over `path`.
inline bool Replace(const std::string &temporary, const std::string &path) {
#ifdef _WIN32
  std::remove(path.c_str()); // rename does not replace there
#endif
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Makes the names replaced in `folder` durable; on Windows a rename is.
inline void FlushFolder(const std::string &folder) {
#ifdef _WIN32
  (void)folder;
#else
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
#endif
}

// Writes the file at `path` through `write`, which writes to the open
// temporary file and says whether it could; the folder is left to flush.
template <typename Write> bool WriteDurably(const std::string &path, Write write) {
  const std::string temporary = path + ".tmp";
  std::FILE *f = std::fopen(temporary.c_str(), "wb");
  if (!f)
    return false;
  bool ok = write(f) && FlushToDisk(f);
  ok = std::fclose(f) == 0 && ok;
  return ok && Replace(temporary, path);
}

inline bool WriteDurably(const std::string &path, const char *data, std::size_t size) {
  return WriteDurably(path, [&](std::FILE *f) { return std::fwrite(data, 1, size, f) == size; });
}

// Copies each of `sources` into `folder` under its own name, durably.
inline bool DurableCopy(const std::vector<std::string> &sources, const std::string &folder,
                        std::vector<char> &buffer) {
  bool ok = true;
  for (const std::string &source : sources) {
    const long long size = ReadWhole(source, buffer);
    const std::string name = source.substr(source.find_last_of("/\\") + 1);
    ok = size >= 0 && WriteDurably(folder + '/' + name, buffer.data(), std::size_t(size)) && ok;
  }
  FlushFolder(folder);
  return ok;
}

} // namespace kwy::floors
