#pragma once

#include "core/io/folder_files.h"

#include <QString>

namespace kwy {

// A save cut short before its journal was written (a crash, kill -9) leaves
// its temporary files behind. A later save, holding the document's lock,
// removes those of its own document once any journal to complete was
// completed (FinishInterruptedSave):
//
// - the temporary files of the document and of its zoom files, under any of
//   the names a save gives them (IsTemporaryNameOf), in the document's
//   folder as `folder` lists it;
// - only this user's own regular files, never a link or anything else;
// - never one that a journal still to be completed names (another
//   document's, under a name this document's journal could also take);
// - never one whose name another file beside it could have given it too
//   (the temporary files of set1.5.kwy are named like the numbered ones of
//   set1.kwy).
//
// Returns how many were removed. Nothing that cannot be removed fails the
// save: a name that stays taken only makes the save take another.
int RemoveLeftovers(const QString &documentPath, const FolderFiles &folder);

} // namespace kwy
