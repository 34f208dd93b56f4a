#pragma once

#include "core/io/folder_files.h"
#include "core/platform/file_status.h"

#include <QString>
#include <QStringList>

namespace kwy {

// A save cut short once its journal was on the disk (a crash, kill -9, the
// power gone) is completed before its document is read or saved again, so
// that the document opens as the new one: the renames and copies whose
// temporary files are still there are done, the deletions done, the journal
// removed and the folder flushed. A journal cut short itself (torn) means
// nothing at a final name changed yet: it is removed (the temporary files it
// may have named stay, as after a save cut short before its journal).
//
// Only a journal that is one of this user's own regular files, not a link,
// and whose steps CheckJournal accepts is acted on (or removed, when torn);
// anything else under a journal's name (someone else's file, a link, another
// document's journal, a step outside the rules) is left alone and the
// document opens as if there were none.

struct InterruptedSave {
  FileProblem problem = FileProblem::None; // why the journal could not be completed
  QString journal;                         // the journal that could not be completed
  bool folderChanged = false;              // a journal was completed or removed
};

// The journals a save of the document at `documentPath` may have left in its
// folder: the files under JournalPath and the other names a save may have
// given it (IsTemporaryNameOf); where the folder cannot be listed, the
// designed and numbered names, whether or not they are there.
QStringList JournalCandidates(const QString &documentPath, const FolderFiles &folder);

// Looks for the journals of the document at `documentPath` among the files of
// its folder (JournalCandidates) and
// completes each that belongs to it. On a failure the document must not be
// opened: it may be part old, part new.
InterruptedSave FinishInterruptedSave(const QString &documentPath, const FolderFiles &folder);

} // namespace kwy
