#include "core/recovery/recovery_store.h"

#include "core/platform/data_folder.h"
#include "core/recovery/recovery_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>

namespace kwy {

namespace {

QString LockPath(const QString &runFolder) { return runFolder + QStringLiteral(".lock"); }

// Takes the lock of an ended run. A lock is stale once the process that
// holds it is gone; one that names this very process is stale too, since
// this process has not taken it: after a restart, this run may have been
// given the number of the one that left it.
bool LockEndedRun(QLockFile &lock) {
  // Only a gone process makes a lock stale, never its age: a run may last
  // for days.
  lock.setStaleLockTime(0);
  if (lock.tryLock(0))
    return true;
  qint64 pid = 0;
  QString host;
  QString application;
  if (lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &application) &&
      pid == QCoreApplication::applicationPid() && host == QSysInfo::machineHostName() &&
      lock.removeStaleLockFile())
    return lock.tryLock(0);
  return false;
}

QStringList SubFolders(const QString &folder) {
  return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

QString RecoveryRoot() { return QDir(ProgramDataFolder()).filePath(QStringLiteral("recovery")); }

DiskChange DiskChangeOf(const RecoveryManifest &manifest) {
  if (!manifest.named)
    return DiskChange::Untitled;
  const DiskFacts now = DiskFactsOf(manifest.fileName);
  if (!now.exists)
    return DiskChange::Gone;
  return now == manifest.disk ? DiskChange::Same : DiskChange::Changed;
}

RecoveryStore::RecoveryStore(QString root) : root_(std::move(root)) {}

RecoveryStore::~RecoveryStore() {
  ReleaseLeft();
  if (lock_) {
    // The folder first, while the lock keeps it this run's.
    QDir().rmdir(run_);
    lock_->unlock();
  }
}

bool RecoveryStore::OpenRun() {
  if (lock_)
    return true;
  if (MakePrivateFolder(root_) != FileProblem::None)
    return false;
  // A folder of its own, whatever else runs: a new name for each run.
  const QString run = QDir(root_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
  auto lock = std::make_unique<QLockFile>(LockPath(run));
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0))
    return false;
  run_ = run;
  lock_ = std::move(lock);
  return true;
}

QString RecoveryStore::NewDocumentFolder() {
  if (!OpenRun())
    return {};
  QString folder;
  do
    folder = QDir(run_).filePath(QString::number(nextDocument_++));
  while (QFileInfo::exists(folder));
  return folder;
}

std::vector<LeftCopy> RecoveryStore::TakeLeftCopies() {
  std::vector<LeftCopy> copies;
  for (const QString &name : SubFolders(root_)) {
    const QString run = QDir(root_).filePath(name);
    if (run == run_ || std::any_of(left_.begin(), left_.end(),
                                   [&](const auto &held) { return held.first == run; }))
      continue;
    auto lock = std::make_unique<QLockFile>(LockPath(run));
    if (!LockEndedRun(*lock))
      continue; // a run that goes on, in another editor
    for (const QString &document : SubFolders(run)) {
      LeftCopy copy;
      copy.folder = QDir(run).filePath(document);
      ManifestRead read = ReadRecoveryManifest(copy.folder);
      copy.manifest = std::move(read.manifest);
      copy.refusal = read.refusal ? CheckRecoveryFiles(copy.folder, copy.manifest) : read.refusal;
      if (copy.refusal)
        copy.disk = DiskChangeOf(copy.manifest);
      copies.push_back(std::move(copy));
    }
    left_.emplace_back(run, std::move(lock));
  }
  std::stable_sort(copies.begin(), copies.end(), [](const LeftCopy &a, const LeftCopy &b) {
    return a.manifest.copyTime > b.manifest.copyTime;
  });
  return copies;
}

QString RecoveryStore::Adopt(const QString &folder) {
  const QString target = NewDocumentFolder();
  if (target.isEmpty() || MakePrivateFolder(run_) != FileProblem::None)
    return {};
  // Within the recovery folder the move is one rename: the copy is in one
  // run's folder or the other's at every moment.
  return QDir().rename(folder, target) ? target : QString();
}

void RecoveryStore::ReleaseLeft() {
  for (auto &[run, lock] : left_) {
    QDir().rmdir(run);
    lock->unlock();
  }
  left_.clear();
}

} // namespace kwy
