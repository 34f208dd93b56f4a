#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kwy::fuzz {

// A folder `name` of this run in memory where there is one, since every
// save syncs its files: made once, removed at the end of the run.
inline const QString &MemoryFolder(const QString &name) {
  static const std::unique_ptr<QTemporaryDir> dir = [] {
    const QString shm = QStringLiteral("/dev/shm");
    return std::make_unique<QTemporaryDir>((QDir(shm).exists() ? shm : QDir::tempPath()) +
                                           QStringLiteral("/kwy-fuzz-XXXXXX"));
  }();
  static const QString path = dir->path() + u'/' + name;
  return path;
}

} // namespace kwy::fuzz
