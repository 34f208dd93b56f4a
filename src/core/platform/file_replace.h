#pragma once

#include <QByteArrayView>
#include <QString>

namespace kwy {

// Creates or empties `path`, writes `data` and flushes it through to the disk.
// A file left half written by a failure is removed.
bool WriteFileDurably(const QString &path, QByteArrayView data);

// Moves the file `from` over `to` in one step, so that `to` names either the
// old file or the whole new one, never neither; then makes the move durable.
bool ReplaceFile(const QString &from, const QString &to);

enum class ReplaceOutcome {
  Replaced,
  TemporaryFailed, // `temporary` could not be written; `path` is untouched
  ReplaceFailed,   // `temporary` holds the new content; `path` is untouched
};

// Writes `data` under `temporary` (a name in the same folder as `path`) and
// then replaces `path` with it.
ReplaceOutcome WriteReplacing(const QString &path, const QString &temporary, QByteArrayView data);

} // namespace kwy
