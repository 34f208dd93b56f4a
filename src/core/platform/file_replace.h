#pragma once

#include <QByteArrayView>
#include <QString>

namespace kwy {

// Creates or empties `path`, writes `data` and flushes it through to the disk.
// A file left half written by a failure is removed.
bool WriteFileDurably(const QString &path, QByteArrayView data);

// When a replaced name becomes durable: at once, or at one FlushFolder after
// a group of replacements in the same folder, which saves a flush per file.
enum class FolderFlush { Now, Deferred };

// Moves the file `from` over `to` in one step, so that `to` names either the
// old file or the whole new one, never neither; then makes the move durable.
bool ReplaceFile(const QString &from, const QString &to, FolderFlush flush = FolderFlush::Now);

// Makes the names replaced in the folder holding `path` durable. Where a
// replacement is durable by itself (Windows), nothing is left to do.
void FlushFolder(const QString &path);

enum class ReplaceOutcome {
  Replaced,
  TemporaryFailed, // `temporary` could not be written; `path` is untouched
  ReplaceFailed,   // `temporary` holds the new content; `path` is untouched
};

// Writes `data` under `temporary` (a name in the same folder as `path`) and
// then replaces `path` with it.
ReplaceOutcome WriteReplacing(const QString &path, const QString &temporary, QByteArrayView data,
                              FolderFlush flush = FolderFlush::Now);

} // namespace kwy
