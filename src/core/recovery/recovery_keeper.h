#pragma once

#include "core/model/document.h"
#include "core/platform/file_status.h"
#include "core/recovery/recovery_manifest.h"
#include "core/recovery/recovery_schedule.h"
#include "core/recovery/recovery_store.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QTimer;

namespace kwy {

class SnapshotBuilder;

// Keeps the recovery copies of the open documents. It holds the program's
// timers and its one worker thread, by this rule:
//
// - A document's copy is written when the user pauses: `pause` after its
//   last change (30 s unless the settings say otherwise), and at least
//   `longest` (5 min) after the first change no copy holds while the
//   changes go on (RecoverySchedule). Each document has one single-shot
//   timer, started again by each change.
// - When it fires, the document is copied on the user interface thread
//   (SnapshotBuilder), in steps of at most `step` (8 ms) between which input
//   is handled; a change ends a copy in progress, and the pause starts again.
//   Once the changes went on for the longest wait, the copy is taken in one
//   go, so that a user who never pauses still gets one.
// - The copy is written on the worker thread, which owns nothing of the
//   documents: it encodes and writes the copy it was given. It does its
//   jobs in order, so a removal queued after a write removes what the
//   write made.
// - A save or a read of the document, a close, and switching copies off
//   remove its copy. A document whose window goes without being closed (the
//   program ends on an error) keeps it, to be offered at the next start.
class RecoveryKeeper : public QObject {
  Q_OBJECT

public:
  // What the keeper reads of a document it watches: the document, and its
  // information text as the window shows it.
  struct Source {
    std::function<const TDocument &()> document;
    std::function<QString()> infoText;
  };

  explicit RecoveryKeeper(QString root, QObject *parent = nullptr);
  // Waits for the worker's jobs; the run's folder goes if nothing is left in it.
  ~RecoveryKeeper() override;

  // The times of the rule; nothing switches copies off and removes those
  // written.
  void SetTiming(std::optional<RecoveryTiming> timing);
  std::optional<RecoveryTiming> Timing() const { return timing_; }

  // Starts watching a document; the number to tell about it.
  int Watch(Source source);
  // A change of the document.
  void Changed(int id);
  // The document was read from or written to its file: the copy goes, and
  // the file's state is what later copies compare against.
  void Stored(int id);
  // The window closed: the copy goes.
  void Closed(int id);
  // The window went without closing: the copy stays.
  void Release(int id);
  // A restored copy, moved to `folder` in this run, becomes the document's.
  void Adopt(int id, const QString &folder, const RecoveryManifest &manifest);

  RecoveryStore &Store() { return store_; }
  // Whether a copy of the document is being taken, in steps.
  bool Copying(int id) const;
  // Whether a copy is being taken or a job of the worker waits to report.
  bool Busy() const;

signals:
  void CopyWritten(int id);
  void CopyFailed(int id, const QString &path, FileProblem problem);

private:
  struct Watched;
  class Worker;

  Watched *Find(int id) const;
  void Arm(Watched &watched);
  void TimerFired(int id);
  void CopyTaken(int id, Watched &watched);
  void RemoveCopy(Watched &watched);
  void WriteDone(int id, std::uint32_t generation, const QString &path, FileProblem problem);

  RecoveryStore store_;
  std::optional<RecoveryTiming> timing_ = RecoveryTiming{};
  std::map<int, std::unique_ptr<Watched>> watched_;
  int nextId_ = 1;
  int jobsPending_ = 0;
  // Last, so that it goes first: the jobs are done before the store goes.
  std::unique_ptr<Worker> worker_;
};

} // namespace kwy
