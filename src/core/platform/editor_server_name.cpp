#include "core/platform/editor_server_name.h"

#include <QDir>
#include <QRegularExpression>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kwy {

namespace {

constexpr char ServerStem[] = "kwyedit";

// A part of a name of a file or pipe: what is not a letter, digit, dot or
// hyphen becomes an underscore.
QString NamePart(const QString &text) {
  static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9.-]"));
  return QString(text).replace(other, QStringLiteral("_"));
}

} // namespace

#ifdef Q_OS_WIN

QString EditorServerName() {
  if (qEnvironmentVariableIsSet(EditorServerVariable))
    return qEnvironmentVariable(EditorServerVariable);
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  return QStringLiteral("%1-%2-%3")
      .arg(QLatin1String(ServerStem), NamePart(qEnvironmentVariable("USERNAME")))
      .arg(session);
}

ServerSocket ServerSocketAt(const QString &) { return ServerSocket::None; }

#else

namespace {

// What tells the user's desktop sessions apart: the login session, else the
// display.
QString Session() {
  for (const char *variable : {"XDG_SESSION_ID", "WAYLAND_DISPLAY", "DISPLAY"})
    if (const QString value = qEnvironmentVariable(variable); !value.isEmpty())
      return NamePart(value);
  return QStringLiteral("none");
}

// The user's runtime folder, where it is the user's own and no one else's.
QString RuntimeFolder() {
  const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  struct stat st {};
  if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &st) != 0 ||
      !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
    return {};
  return folder;
}

} // namespace

QString EditorServerName() {
  if (qEnvironmentVariableIsSet(EditorServerVariable))
    return qEnvironmentVariable(EditorServerVariable);
  if (const QString folder = RuntimeFolder(); !folder.isEmpty())
    return QDir(folder).filePath(QStringLiteral("%1-%2").arg(QLatin1String(ServerStem), Session()));
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("%1-%2-%3")
                    .arg(QLatin1String(ServerStem))
                    .arg(::geteuid())
                    .arg(Session()));
}

ServerSocket ServerSocketAt(const QString &name) {
  struct stat st {};
  if (::lstat(QFile::encodeName(name).constData(), &st) != 0)
    return ServerSocket::None;
  return S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid() ? ServerSocket::Own
                                                          : ServerSocket::Foreign;
}

#endif

} // namespace kwy
