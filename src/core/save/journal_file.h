#pragma once

#include "core/platform/file_replace.h"
#include "core/save/save_journal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kwy {

// The journal a save writes beside its document (save_journal.h),
// little-endian:
//
//   "KWYJ", version byte 1
//   the document's name
//   u32 step count
//   per step: u8 action, u8 target, the temporary name, the final name
//   "JEND"
//   the SHA-256 digest of every byte before it (32 bytes)
//
// A name is a u16 count of UTF-16 units, then the units. A journal cut
// short, or changed in any byte, fails the digest: it is torn.

// The largest journal a save writes and a reader takes: some thousand steps,
// far more than a document within the editing limits needs.
inline constexpr qint64 MaxJournalFileBytes = qint64(1) << 20;

// The designed name of a document's journal, in the document's folder:
// D:/data/set1.kwy -> D:/data/~set1.journal.
QString JournalPath(const QString &documentPath);

QByteArray JournalBytes(const SaveJournal &journal);

enum class JournalState {
  Complete,   // every step, as the save wrote it
  Torn,       // cut short or damaged: nothing of it can be trusted
  NotAJournal // another kind of file, or a whole journal no save writes
};
// Reads the bytes of a journal file into `journal`: all of it when Complete;
// when Torn, the document's name if that much could be read (else empty).
JournalState ReadJournal(QByteArrayView bytes, SaveJournal &journal);

// Writes the journal of a save of the document at `documentPath` as a new
// private file (WritePrivateFile: JournalPath, or the first free other name
// beside it) and flushes it and then the folder, so that it is on the disk
// before any file at its final name changes. A journal over
// MaxJournalFileBytes is not written (TooLarge). A step of the save.
NewFile WriteJournal(const QString &documentPath, const SaveJournal &journal);

// Removes a journal whose steps are done. A step of the save.
FileProblem RemoveJournal(const QString &path);

} // namespace kwy
