#pragma once

#include "core/platform/file_status.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace kwy {

// Whether a save may replace a file that is marked read-only (no write
// permission for anyone, or none for this process; on Windows the read-only
// attribute). The editor asks the user first; nothing else replaces one.
enum class ReadOnlyFiles { Refuse, Replace };

// When a replaced name becomes durable: at once, or at one FlushFolder after
// a group of replacements in the same folder, which saves a flush per file.
// A file whose link leads into another folder is flushed at once all the
// same.
enum class FolderFlush { Now, Deferred };

// Who may read a file that a replacement makes where none stood (where the
// system has modes): whoever the process makes new files for, or only this
// user. A file that is replaced keeps its own mode either way.
enum class NewFileAccess { Shared, Private };

// Makes the names replaced in the folder holding `path` durable. Where a
// replacement is durable by itself (Windows), nothing is left to do.
void FlushFolder(const QString &path);
// FlushFolder for each folder that holds one of `paths`, once, but for the
// one that holds `home`: the folders that links led a group of replacements
// to, away from the folder the group is flushed in.
void FlushOtherFolders(const QString &home, const QStringList &paths);

enum class ReplaceOutcome {
  Replaced,
  Refused,         // what stands at the path may not be replaced; nothing was written
  TemporaryFailed, // the temporary file could not be written; the path is untouched
  ReplaceFailed,   // the temporary file holds the new content; the path is untouched
};

struct ReplaceResult {
  ReplaceOutcome outcome = ReplaceOutcome::Replaced;
  FileProblem problem = FileProblem::None;
  // The file that failed: the path for Refused and ReplaceFailed, the
  // temporary file for TemporaryFailed.
  QString failedPath;
};

// The designed name of the temporary file for the file at `target`, in the
// same folder.
using TemporaryName = QString (*)(const QString &target);
// The names a new file of a write takes, beside the one it is for: the
// designed NAME.EXT when it is free, else the first free numbered one,
// NAME.1.EXT to NAME.4.EXT, else one with a random part that no one can
// plant beforehand, NAME.k3x9q0m2ab.EXT. A folder full of planted or left
// files never stops a write.
//
// The n-th numbered name, for n from 1 up to NumberedNameTries.
QString OtherTemporaryName(const QString &designed, int n);
inline constexpr int NumberedNameTries = 4;
// A name with a new random part (RandomPartLength letters and digits).
QString RandomTemporaryName(const QString &designed);
inline constexpr int RandomPartLength = 10;
// Random names tried before a write gives up (NoFreeName).
inline constexpr int RandomNameTries = 16;
// Whether the bare file name `name` is one a write may have given the file
// whose designed name is `designedName`: that one, a numbered one (up to 99,
// as earlier versions tried) or one with a random part. Letter case counts
// as the file system counts it.
bool IsTemporaryNameOf(const QString &name, const QString &designedName);
// Numbered names earlier versions tried, and that are still recognised.
inline constexpr int OldNumberedNameTries = 99;

// Replaces the file at `path` with `data` so that the path names either the
// whole old file or the whole new one at every moment, and the new one is on
// the disk before the call returns:
//
// - A link is followed to the file it leads to, which is replaced (in its own
//   folder); the link stays a link. In a sticky folder that everyone may
//   write to, a link of another user (not the folder's owner) is refused.
// - Only a regular file is replaced (or a missing one made): a folder, a
//   device, a pipe or a socket is refused, and a read-only file unless
//   `readOnly` allows it.
// - The new content goes first into a temporary file beside the target that
//   this call creates, never one that was there: the designed name when it is
//   free, else a free one of the others (OtherTemporaryName,
//   RandomTemporaryName). A name that someone planted (a file, or a link to
//   another file) is left alone, so no other file is ever written.
// - The new file keeps the mode, owner and group of the file it replaces
//   (owner and group where this process may set them; set-id bits only with
//   them).
// - A file with more than one name (hard links) keeps them all: once the
//   temporary file holds the whole new content, it is copied into the file
//   in place (opened without following a link, emptied, written, flushed)
//   and the temporary file removed, so every name shows the new content.
//   Should the copy fail, the temporary file stays beside it with the whole
//   new content (ReplaceFailed). A read-only file with other names, which
//   only `readOnly` lets a save replace, is replaced as a new file: its
//   other names keep the old content.
// Whether the file at `path` (at the end of any link) is one that a save
// refuses to replace unless told it may: a read-only file as WriteReplacing
// judges it. False where nothing is.
bool IsReadOnlyFile(const QString &path);

ReplaceResult WriteReplacing(const QString &path, TemporaryName temporaryName, QByteArrayView data,
                             ReadOnlyFiles readOnly = ReadOnlyFiles::Refuse,
                             FolderFlush flush = FolderFlush::Now,
                             NewFileAccess access = NewFileAccess::Shared);

// How a staged file takes the place of its target: moved over it, or copied
// into it (a file with other names, see WriteReplacing).
enum class ReplaceBy { Rename, CopyIntoPlace };

// WriteReplacing in two halves, for a save that must have other files in
// place between the two: Stage writes the temporary file (or refuses, as
// WriteReplacing does, with nothing written); Commit moves or copies it into
// the target; Discard removes it instead.
struct StagedFile {
  ReplaceResult result; // Replaced once staged: the temporary file holds the data
  QString path;         // as given
  QString target;       // the file that is replaced: the path, or where its links lead
  QString temporary;    // beside the target
  ReplaceBy by = ReplaceBy::Rename;
};
StagedFile StageReplacement(const QString &path, TemporaryName temporaryName, QByteArrayView data,
                            ReadOnlyFiles readOnly = ReadOnlyFiles::Refuse,
                            NewFileAccess access = NewFileAccess::Shared);
ReplaceResult CommitReplacement(const StagedFile &staged, FolderFlush flush = FolderFlush::Now);
void DiscardStaged(const StagedFile &staged);

// The steps of a commit on their own, for completing one that was cut short
// (see interrupted_save.h); each names the file to act on itself, and none
// follows a link there. None, or why the step failed.
//
// Moves the temporary file over `target`.
FileProblem MoveIntoPlace(const QString &temporary, const QString &target);
// Copies the whole temporary file into the regular file `target` in place
// and flushes it; the temporary file stays.
FileProblem CopyIntoPlace(const QString &temporary, const QString &target);
// Removes the name `path` (a link itself, not what it leads to); a missing
// one is no failure.
FileProblem RemoveFile(const QString &path);

// A file a save makes that replaces nothing, such as its journal: written
// only by this call and readable by this user alone, under `designed` or, when
// that name is taken by anything, a free other name beside it (as a
// temporary file's), and flushed. The folder is not: FlushFolder.
struct NewFile {
  QString path; // the name made; empty on failure
  FileProblem problem = FileProblem::None;
};
NewFile WritePrivateFile(const QString &designed, QByteArrayView data);

} // namespace kwy
