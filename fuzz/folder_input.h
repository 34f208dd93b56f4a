#pragma once

// The input of save_folder_fuzz: a folder built entry by entry, shared with
// make_corpus, which writes its seeds. Each entry is three bytes, a kind, a
// name and a value, and for a file of given bytes a u16 length and the
// bytes. Names are picked from a table: the document's own names (the
// document, its zoom files, its temporary files, journals and lock), names
// another document shares with it, and files outside its folder.
#include <QString>

#include <cstdint>

namespace kwy::fuzz {

inline constexpr const char *FolderNames[] = {
    "data/set1.kwy",
    "data/set1-00-00.fz2",
    "data/set1-00-00.fz4",
    "data/set1-00-01.fz2",
    "data/set1-00-00.fzz",
    "data/set1-01-00.fz4",
    "data/~set1.tmp",
    "data/~set1.1.tmp",
    "data/~set1.journal",
    "data/~set1.1.journal",
    "data/~set1-00-00.fz2.tmp",
    "data/~set1.lock",
    "data/set1.abc",
    "data/set1.5.kwy",
    "data/~set1.5.tmp",
    "data/other.kwy",
    "data/victim",
    "data/sub",
    "outside/victim",
    "outside/set1.kwy",
    "outside/~victim.tmp",
    "data/~victim.tmp",
    "data/~other.tmp",
};
inline constexpr int FolderNameCount = int(sizeof(FolderNames) / sizeof(FolderNames[0]));

enum class FolderEntry : std::uint8_t {
  Bytes,    // a regular file of the bytes that follow (u16 length)
  Document, // a regular file holding a small document, the value picking it
  Zoom,     // a regular file holding a zoom record of vehicle 0 (value: layer, vehicle)
  Link,     // a symbolic link to the name the value picks (bit 7: relative)
  HardLink, // another name of the file the value picks
  Folder,
  Pipe,
  Journal, // a whole journal: value bit 0 names set1.kwy, else the picked name;
           // then u8 step count and per step four bytes: action, target, names
  Mode,    // the mode the value picks, for what stands at the name
  Count
};

} // namespace kwy::fuzz
