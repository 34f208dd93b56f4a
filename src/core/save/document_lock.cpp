#include "core/save/document_lock.h"

#include "core/platform/file_facts.h"
#include "core/platform/file_replace.h"
#include "core/platform/path_compare.h"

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
  const QString name = QFileInfo(documentPath).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  return SiblingPath(documentPath,
                     u'~' + (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".lock"));
}

DocumentLock::DocumentLock(const QString &documentPath)
    : documentPath_(documentPath), lock_(LockPath(documentPath)) {
  // A save can take longer than any fixed age; only a lock whose process
  // has ended is stale.
  lock_.setStaleLockTime(0);
}

FileStatus DocumentLock::Take() {
  if (lock_.tryLock(int(Wait().count())))
    return {};
  if (lock_.error() != QLockFile::LockFailedError)
    return {};
  qint64 pid = 0;
  QString host;
  QString program;
  if (lock_.getLockInfo(&pid, &host, &program)) {
    FileStatus status{FileProblem::Locked};
    status.holder = pid;
    return status;
  }
  // A lock file that names no process: one cut short while it was written
  // (the process ended between making it and writing it), or anything else
  // under the name. Once it is older than any lock being written, it is
  // this user's leftover and goes; someone else's stays in the way.
  const QString path = LockPath(documentPath_);
  const QFileInfo info(path);
  if (IsOwnRegularFile(path) &&
      info.lastModified().msecsTo(QDateTime::currentDateTime()) > UnwrittenLockAge.count() &&
      RemoveFile(path) == FileProblem::None && lock_.tryLock(int(Wait().count())))
    return {};
  return {FileProblem::Locked};
}

void SetDocumentLockWaitForTests(std::chrono::milliseconds wait) {
  WaitForTests.store(wait.count());
}

} // namespace kwy
