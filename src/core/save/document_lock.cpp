#include "core/save/document_lock.h"

#include "core/platform/file_facts.h"
#include "core/platform/file_replace.h"
#include "core/save/temporary_names.h"

#include <QDateTime>
#include <QFileInfo>

#include <atomic>

namespace kwy {

namespace {

std::atomic<std::chrono::milliseconds::rep> WaitForTests{0};

// A lock file is written at once once it is made; one older than this that
// names no process was cut short.
constexpr std::chrono::milliseconds UnwrittenLockAge{10000};

std::chrono::milliseconds Wait() {
  const auto set = WaitForTests.load();
  return set > 0 ? std::chrono::milliseconds(set) : DocumentLockWait;
}

} // namespace

QString LockPath(const QString &documentPath) {
  return BesideDocumentPath(documentPath, QStringLiteral(".lock"));
}

DocumentLock::DocumentLock(const QString &documentPath)
    : documentPath_(documentPath), lock_(LockPath(documentPath)) {
  // A save can take longer than any fixed age; only a lock whose process
  // has ended is stale.
  lock_.setStaleLockTime(0);
}

FileStatus DocumentLock::Take() {
  const QString path = LockPath(documentPath_);
  // Only a regular file under the name can be a lock: the lock's reader
  // would wait for ever on a pipe planted there, or follow a link. What
  // someone put in the way makes no lock, as in a folder that takes none.
  if (const QFileInfo at(path); at.isSymLink() || (at.exists() && !at.isFile()))
    return {};
  if (lock_.tryLock(int(Wait().count())))
    return {};
  if (lock_.error() != QLockFile::LockFailedError)
    return {};
  if (const FileStatus held = Held(); held.holder != 0)
    return held;
  // A lock file that names no process: one cut short while it was written
  // (the process ended between making it and writing it), or anything else
  // under the name. Once it is older than any lock being written, it is
  // no lock: this user's leftover goes and the lock is taken; someone
  // else's file makes no lock, as above.
  const QFileInfo info(path);
  if (info.lastModified().msecsTo(QDateTime::currentDateTime()) <= UnwrittenLockAge.count())
    return {FileProblem::Locked};
  if (!IsOwnRegularFile(path))
    return {};
  if (RemoveFile(path) == FileProblem::None && lock_.tryLock(int(Wait().count())))
    return {};
  return Held();
}

FileStatus DocumentLock::Held() const {
  FileStatus status{FileProblem::Locked};
  qint64 pid = 0;
  QString host;
  QString program;
  if (lock_.getLockInfo(&pid, &host, &program))
    status.holder = pid;
  return status;
}

void SetDocumentLockWaitForTests(std::chrono::milliseconds wait) {
  WaitForTests.store(wait.count());
}

} // namespace kwy
