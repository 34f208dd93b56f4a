#pragma once

#include <QtGlobal>

#include <cstdint>

namespace kwy {

// Why a file could not be read or written. The editor words each reason in a
// language text (FileProblemText) and kwytool in its own messages, both in
// switches without a default, so a new reason (a kind of file that is refused,
// a size over a reader's cap) is one more value here that the compiler then
// asks each of them to word.
enum class FileProblem : std::uint8_t {
  None,
  NoSuchFile,         // nothing at the path; for a write, its folder is missing
  PermissionDenied,   // the system refuses access
  IsFolder,           // a folder stands at the path
  WrongSignature,     // the bytes are not of the kind the reader expects
  Damaged,            // ends early, or holds an extent or count the file cannot hold
  OutOfMemory,        // the machine cannot hold what the file calls for
  SystemError,        // any other failure the system reports
  NotRegularFile,     // a device, pipe or socket stands at the path: it is never read or replaced
  TooLarge,           // larger than the format can hold: refused before reading
  ReadOnly,           // a save would replace a file marked read-only (see ReadOnlyFiles)
  Locked,             // another program is saving the document (FileStatus::holder)
  DiskFull,           // no space left on the disk, or the user's quota is used up
  ReadOnlyFileSystem, // the disk or the file system takes no writes
  LinkLoop,           // links lead to each other, or too many in a row
  NoFreeName,         // every name a new file was to take is taken
};

// How reading or writing one file went: fine, or why not and, for a damaged
// file, the byte at which it stops making sense.
struct FileStatus {
  FileProblem problem = FileProblem::None;
  qsizetype offset = -1; // Damaged only
  qint64 holder = 0;     // Locked only: the process id of the program saving

  explicit operator bool() const { return problem == FileProblem::None; }
};

} // namespace kwy
