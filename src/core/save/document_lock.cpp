#include "core/save/document_lock.h"

#include "core/platform/path_compare.h"

#include <QFileInfo>

#include <atomic>

namespace kwy {

namespace {

std::atomic<std::chrono::milliseconds::rep> WaitForTests{0};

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

DocumentLock::DocumentLock(const QString &documentPath) : lock_(LockPath(documentPath)) {
  // A save can take longer than any fixed age; only a lock whose process
  // has ended is stale.
  lock_.setStaleLockTime(0);
}

FileStatus DocumentLock::Take() {
  if (lock_.tryLock(int(Wait().count())))
    return {};
  if (lock_.error() != QLockFile::LockFailedError)
    return {};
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
