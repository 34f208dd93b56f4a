/*
 * Turns document changes into recovery copies. A change arms that document's timer; when it fires,
 * a snapshot is built in steps, and the finished snapshot goes to the worker as a job that writes
 * it to disk. The worker touches none of the keeper's bookkeeping: each job carries its own values
 * and posts its outcome back through the event loop, so the map of watched documents and the job
 * count need no lock. Documents are looked up again by number whenever a timer or an outcome
 * arrives, since they may have been released meanwhile.
 */
#include "core/recovery/recovery_keeper.h"

#include "core/recovery/recovery_copy.h"
#include "core/recovery/recovery_snapshot.h"

#include <QDateTime>
#include <QTimer>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

namespace kwy {

// The worker thread: runs the jobs it is given, one after another.
class RecoveryKeeper::Worker {
public:
  Worker() : thread_([this] { Run(); }) {}
  // The flag is set under the lock so that the worker cannot miss it between testing its condition
  // and going to sleep. The join then lasts until the queue is empty.
  ~Worker() {
    {
      const std::lock_guard guard(lock_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Worker(const Worker &) = delete;
  Worker &operator=(const Worker &) = delete;

  void Post(std::function<void()> job) {
    {
      const std::lock_guard guard(lock_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

private:
  // Ends once stopping, with every job done.
  void Run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock guard(lock_);
        wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
        // An empty queue here means stopping. With three jobs queued when stopping is set, all
        // three still run before the thread ends.
        if (jobs_.empty())
          return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs outside the lock, so that posting from the user interface thread never waits for a
      // disk write.
      job();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  // Declared last: the thread starts in the constructor and at once uses the members above, which
  // must exist by then.
  std::thread thread_;
};

struct RecoveryKeeper::Watched {
  Source source;
  RecoverySchedule schedule;
  QTimer *timer = nullptr;
  std::unique_ptr<SnapshotBuilder> builder;
  QString folder; // this run's folder of its copy, once it has had one
  std::uint32_t generation = 0;
  bool hasCopy = false; // written, or being written
  DiskFacts disk;
};

RecoveryKeeper::RecoveryKeeper(QString root, QObject *parent)
    : QObject(parent), store_(std::move(root)), worker_(std::make_unique<Worker>()) {}

// The jobs still queued post to this object, so they must finish while it is alive.
RecoveryKeeper::~RecoveryKeeper() {
  for (auto &[id, watched] : watched_)
    watched->timer->stop();
  worker_.reset();
}

// The new timing is stored before the loop because Arm reads it: without one, Arm stops each
// timer.
void RecoveryKeeper::SetTiming(std::optional<RecoveryTiming> timing) {
  timing_ = timing;
  for (auto &[id, watched] : watched_) {
    if (timing)
      watched->schedule.SetTiming(*timing);
    else {
      watched->builder.reset();
      RemoveCopy(*watched);
    }
    Arm(*watched);
  }
}

int RecoveryKeeper::Watch(Source source) {
  const int id = nextId_++;
  auto watched = std::make_unique<Watched>();
  watched->source = std::move(source);
  watched->schedule.SetTiming(timing_.value_or(RecoveryTiming{}));
  watched->timer = new QTimer(this);
  watched->timer->setSingleShot(true);
  watched->timer->callOnTimeout(this, [this, id] { TimerFired(id); });
  watched_[id] = std::move(watched);
  return id;
}

void RecoveryKeeper::Arm(Watched &watched) {
  const auto due = watched.schedule.Due();
  if (!timing_ || !due) {
    watched.timer->stop();
    return;
  }
  // Rounded up so that the timer does not fire before the due time: 0.4 ms left waits 1 ms. A time
  // already past gives 0.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - RecoveryClock::now());
  watched.timer->start(std::max(wait, std::chrono::milliseconds(0)));
}

void RecoveryKeeper::Changed(int id) {
  Watched *found = Find(id);
  if (!found)
    return;
  Watched &watched = *found;
  // The copy in progress no longer holds the document as it is.
  watched.builder.reset();
  watched.schedule.Changed(RecoveryClock::now());
  Arm(watched);
}

void RecoveryKeeper::TimerFired(int id) {
  Watched *found = Find(id);
  if (!found || !timing_)
    return;
  Watched &watched = *found;
  const RecoveryClock::time_point now = RecoveryClock::now();
  // A builder left from the previous firing means this is the next step of the same snapshot.
  if (!watched.builder)
    watched.builder =
        std::make_unique<SnapshotBuilder>(watched.source.document(), watched.source.infoText());
  const RecoveryClock::time_point until =
      watched.schedule.Overdue(now) ? RecoveryClock::time_point::max() : now + timing_->step;
  if (watched.builder->Step(until))
    CopyTaken(id, watched);
  else
    watched.timer->start(0); // the next step once the input waiting is handled
}

void RecoveryKeeper::CopyTaken(int id, Watched &watched) {
  // Shared because std::function needs a closure that can be copied, which a unique_ptr capture
  // would prevent.
  std::shared_ptr<TDocument> copy = watched.builder->Take();
  watched.builder.reset();
  watched.schedule.Copied();
  if (watched.folder.isEmpty())
    watched.folder = store_.NewDocumentFolder();
  if (watched.folder.isEmpty()) {
    watched.schedule.Failed(RecoveryClock::now());
    Arm(watched);
    emit CopyFailed(id, store_.Root(), FileProblem::PermissionDenied);
    return;
  }
  const CopyFacts facts{++watched.generation, QDateTime::currentMSecsSinceEpoch(), watched.disk};
  // Set before the write has run, so that a removal asked for meanwhile is queued behind it.
  watched.hasCopy = true;
  ++jobsPending_;
  worker_->Post([this, id, folder = watched.folder, copy = std::move(copy), facts] {
    // Encoding a layer makes its pixels for the while: a machine short of
    // memory fails this copy, never the program.
    CopyWrite written;
    try {
      written = WriteRecoveryCopy(folder, *copy, facts);
    } catch (const std::bad_alloc &) {
      written = {FileProblem::OutOfMemory, folder};
    }
    QMetaObject::invokeMethod(
        this,
        [this, id, generation = facts.generation, written] {
          WriteDone(id, generation, written.failedPath, written.problem);
        },
        Qt::QueuedConnection);
  });
  Arm(watched);
}

// The count drops first, even for an outcome that is then ignored. If write 3 reports after copy 4
// was queued, the generations differ and only the report of 4 counts.
void RecoveryKeeper::WriteDone(int id, std::uint32_t generation, const QString &path,
                               FileProblem problem) {
  --jobsPending_;
  Watched *found = Find(id);
  // A copy removed since, or one that a later copy replaces, no longer counts.
  if (!found || !found->hasCopy || found->generation != generation)
    return;
  Watched &watched = *found;
  if (problem == FileProblem::None) {
    emit CopyWritten(id);
    return;
  }
  watched.schedule.Failed(RecoveryClock::now());
  Arm(watched);
  emit CopyFailed(id, path, problem);
}

// Clearing the flag at once keeps a second call from queuing another removal. The folder and
// generation stay, so the next copy counts on from there.
void RecoveryKeeper::RemoveCopy(Watched &watched) {
  if (!watched.hasCopy)
    return;
  watched.hasCopy = false;
  ++jobsPending_;
  worker_->Post([this, folder = watched.folder] {
    RemoveRecoveryCopy(folder);
    QMetaObject::invokeMethod(
        this, [this] { --jobsPending_; }, Qt::QueuedConnection);
  });
}

void RecoveryKeeper::Stored(int id) {
  Watched *found = Find(id);
  if (!found)
    return;
  Watched &watched = *found;
  watched.builder.reset();
  watched.schedule.Clear();
  const TDocument &doc = watched.source.document();
  watched.disk = doc.Named ? DiskFactsOf(doc.FileName) : DiskFacts{};
  RemoveCopy(watched);
  Arm(watched);
}

// The removal comes first, since Release erases the entry that knows the folder.
void RecoveryKeeper::Closed(int id) {
  if (Watched *watched = Find(id))
    RemoveCopy(*watched);
  Release(id);
}

void RecoveryKeeper::Release(int id) {
  const auto it = watched_.find(id);
  if (it == watched_.end())
    return;
  // The timer's parent is the keeper, so erasing the entry alone would leave it alive.
  delete it->second->timer;
  watched_.erase(it);
}

void RecoveryKeeper::Adopt(int id, const QString &folder, const RecoveryManifest &manifest) {
  Watched *found = Find(id);
  if (!found)
    return;
  Watched &watched = *found;
  watched.builder.reset();
  watched.schedule.Clear();
  watched.folder = folder;
  // Numbering goes on from the adopted copy: after generation 7 the next write is 8.
  watched.generation = manifest.generation;
  watched.disk = manifest.disk;
  watched.hasCopy = true;
  Arm(watched);
}

RecoveryKeeper::Watched *RecoveryKeeper::Find(int id) const {
  const auto it = watched_.find(id);
  return it == watched_.end() ? nullptr : it->second.get();
}

bool RecoveryKeeper::Copying(int id) const {
  const Watched *watched = Find(id);
  return watched && watched->builder;
}

bool RecoveryKeeper::Busy() const {
  // The count falls only when the queued report is handled, so this stays true for a while after
  // the disk work is done.
  if (jobsPending_ > 0)
    return true;
  for (const auto &[id, watched] : watched_)
    if (watched->builder)
      return true;
  return false;
}

} // namespace kwy
