#pragma once

#include <QFile>
#include <QString>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace kwy::test {

// A device node for tests that a writer must refuse: one of its own in
// `folder` (the null device's numbers) where the process may make one, so
// that a writer that wrongly replaced it harms nothing of the machine's;
// else /dev/null, which such a process could not replace anyway. Empty where
// there are no device nodes.
inline QString DeviceNodeIn(const QString &folder) {
#ifdef Q_OS_WIN
  Q_UNUSED(folder);
  return {};
#else
  const QString own = folder + QStringLiteral("/null-device");
  if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    return own;
  if (::geteuid() == 0)
    return {}; // a superuser that may not make nodes could still replace the machine's
  return QStringLiteral("/dev/null");
#endif
}

} // namespace kwy::test
