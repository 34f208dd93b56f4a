#pragma once

#include "core/recovery/recovery_manifest.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QLockFile;

namespace kwy {

// Where the recovery copies live: in the user's data folder, never beside a
// document, one folder for each run of the editor and one in it for each
// document:
//
//   recovery/
//     RUN.lock        held while the run lasts
//     RUN/N/          the copy of a document (recovery_copy.h)
//
// A run that ends cleanly removes its folder. A folder whose lock no running
// editor holds is what a run left that was ended otherwise (a crash, a kill,
// the power): the next editor to start offers its copies. A run's lock keeps
// every other editor running at the same time away from its copies.

// The recovery folder in the user's data folder (QStandardPaths).
QString RecoveryRoot();

// Whether the document's file changed since the copy's editor last read or
// wrote it.
enum class DiskChange {
  Untitled, // never saved: no file to compare
  Same,
  Changed, // saved by another program since
  Gone,    // no longer there
};
DiskChange DiskChangeOf(const RecoveryManifest &manifest);

// A copy that an ended run left, as the restore dialog lists it.
struct LeftCopy {
  QString folder;
  RecoveryManifest manifest; // as far as it was read
  CopyRefusal refusal;       // why it cannot be restored, if it cannot
  DiskChange disk = DiskChange::Untitled;
};

class RecoveryStore {
public:
  explicit RecoveryStore(QString root);
  // Gives up the ended runs' folders (ReleaseLeft) and removes this run's,
  // as far as nothing is left in it.
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore &) = delete;
  RecoveryStore &operator=(const RecoveryStore &) = delete;

  const QString &Root() const { return root_; }
  // A folder for a new document's copy, in this run's folder; this run's
  // lock is taken the first time. The folder itself is made by the writer.
  // Empty when the lock cannot be taken.
  QString NewDocumentFolder();

  // The copies the ended runs left, newest first, each read and checked.
  // Their runs stay locked by this store, so that no editor starting
  // meanwhile offers them too, until ReleaseLeft.
  std::vector<LeftCopy> TakeLeftCopies();
  // Moves a left copy into this run's folder, whose copy it then is: its
  // new folder, or empty when it cannot be moved.
  QString Adopt(const QString &folder);
  // Gives the ended runs free for the next start, removing those with
  // nothing left in them.
  void ReleaseLeft();

private:
  bool OpenRun();

  QString root_;
  QString run_;
  std::unique_ptr<QLockFile> lock_;
  int nextDocument_ = 1;
  // The folders of ended runs and their locks, held while they are offered.
  std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> left_;
};

} // namespace kwy
