#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace kwy::fixture {

// Whether a file renamed in other letter case in `folder` is listed under
// its new spelling. Where the file system ignores letter case some keep the
// old spelling all the same (Wine does), so a set renamed there is no set of
// another spelling at all.
inline bool RenameTakesOtherLetterCase(const QString &folder) {
  const QDir dir(folder);
  const QString from = dir.filePath(QStringLiteral("case-probe"));
  const QString to = dir.filePath(QStringLiteral("CASE-PROBE"));
  QFile probe(from);
  if (!probe.open(QIODevice::WriteOnly))
    return false;
  probe.close();
  const bool renamed = QFile::rename(from, to);
  const QStringList names = dir.entryList(QDir::Files);
  const bool taken = renamed && names.contains(QStringLiteral("CASE-PROBE")) &&
                     !names.contains(QStringLiteral("case-probe"));
  QFile::remove(to);
  QFile::remove(from);
  return taken;
}

} // namespace kwy::fixture
