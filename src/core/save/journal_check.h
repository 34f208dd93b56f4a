#pragma once

#include "core/save/save_journal.h"

#include <QString>

#include <optional>
#include <vector>

namespace kwy {

// A step of a journal that may be acted on, with the paths it acts on.
struct JournalTask {
  JournalAction action = JournalAction::Rename;
  QString temporary; // Rename, Copy: the temporary file
  QString target;    // the file replaced, or the name removed
};

// The tasks of a journal found beside the document at `documentPath`, when
// every step keeps to what a save of this document makes; none otherwise,
// and then the journal is not acted on. The folder may be shared with someone
// who plants files in it, a journal among them, so:
//
// - the journal names this document, by its file name;
// - every name is a bare file name (IsBareFileName), taken in the document's
//   folder;
// - a rename or copy replaces the document itself or one of its zoom files
//   (ZoomFileOf): at that name, or where the link at that name leads
//   (ThroughLink), which must be a link of this process's user (IsOwnLink);
// - its temporary file is beside the file it replaces, under a name a save
//   gives that file's temporary file (the designed one or one of the other
//   names tried), and is one of this user's own regular files, not a link
//   (IsOwnRegularFile), or is gone (the step was done);
// - a deletion removes one of the document's zoom files, or one of them in
//   other letter case that no other document of the folder has for its own
//   (ZoomFileOf with the folder).
//
// The journal file itself is judged by whoever found it (interrupted_save.h).
std::optional<std::vector<JournalTask>> CheckJournal(const QString &documentPath,
                                                     const SaveJournal &journal);

} // namespace kwy
