/*
 * Formats the tool's lines on stderr and remembers whether a part of some input was left unread.
 * That memory is one flag for the whole process: a warning sets it deep inside a load, and the
 * dispatcher reads it after the command has returned, so no command has to pass it along.
 */
#include "tool/tool_messages.h"

#include "tool/tool_command.h"

#include <cstdio>

namespace kwy::tool {

int Fail(const QString &message) {
  // The message is an argument and not the format, so a "%" in a file name prints as it is.
  std::fprintf(stderr, "kwytool: %s\n", message.toLocal8Bit().constData());
  return ExitFailure;
}

void Warn(const QString &message) {
  std::fprintf(stderr, "kwytool: warning: %s\n", message.toLocal8Bit().constData());
}

namespace {

// Set but not cleared again, so one unread part decides the whole run.
bool Incomplete = false;

} // namespace

void WarnIncomplete(const QString &message) {
  Warn(message);
  Incomplete = true;
}

bool RunIncomplete() { return Incomplete; }

QString ReasonText(FileStatus status) {
  // Without a default, a compiler that checks enum switches can point out a new problem that has
  // no text here.
  switch (status.problem) {
  case FileProblem::None: return QString();
  case FileProblem::NoSuchFile: return QStringLiteral("no such file or folder");
  case FileProblem::PermissionDenied: return QStringLiteral("permission denied");
  case FileProblem::IsFolder: return QStringLiteral("is a folder");
  case FileProblem::WrongSignature: return QStringLiteral("not a vehicle document (bad signature)");
  // The offset is used for this problem only, and the holder only for Locked; the others need no
  // more than the problem itself.
  case FileProblem::Damaged: return QStringLiteral("damaged at byte %1").arg(status.offset);
  case FileProblem::OutOfMemory: return QStringLiteral("not enough memory");
  case FileProblem::SystemError: return QStringLiteral("the system reported an error");
  case FileProblem::NotRegularFile: return QStringLiteral("not a regular file");
  case FileProblem::TooLarge: return QStringLiteral("too large");
  case FileProblem::ReadOnly: return QStringLiteral("read-only");
  case FileProblem::Locked:
    return QStringLiteral("the document is being saved by another program (pid %1)")
        .arg(status.holder);
  case FileProblem::DiskFull: return QStringLiteral("no space left on the disk");
  case FileProblem::ReadOnlyFileSystem: return QStringLiteral("read-only file system");
  case FileProblem::LinkLoop: return QStringLiteral("too many levels of links");
  case FileProblem::NoFreeName: return QStringLiteral("no free name for a new file beside it");
  }
  return QString();
}

QString GivenName(const QString &given) {
  return given == u'-' ? QStringLiteral("standard input") : given;
}

} // namespace kwy::tool
