#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

// Runs the built programs (found in KWY_BIN_DIR) to their end.
struct ToolRun {
  int exitCode = -1; // -1 when the tool crashed or did not finish
  QString out;
  QString err;
  QByteArray outBytes; // standard output as written, for binary output
};

// Where a program's standard output goes: to the test, to a device that is
// always full, to a file (a terminal's device, a pipe), or nowhere: the
// program starts with it closed.
enum class OutputTarget { Captured, Full, File, Closed };

// How a program is started: the bytes for its standard input, the folder it
// runs in (the test's own when empty), a command it runs under, its
// environment and its standard output.
struct ToolStart {
  QByteArray input = {};
  QString workingDirectory = {};
  QStringList wrapper = {}; // e.g. {"setpriv", ...}: the program becomes its last argument
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  OutputTarget output = OutputTarget::Captured;
  QString outputFile = {}; // OutputTarget::File
};

inline ToolRun RunProgram(const QString &program, const QStringList &args,
                          const ToolStart &start = {}) {
  QProcess process;
  process.setProcessEnvironment(start.environment);
  if (!start.workingDirectory.isEmpty())
    process.setWorkingDirectory(start.workingDirectory);
  switch (start.output) {
  case OutputTarget::Captured: break;
  case OutputTarget::Full: process.setStandardOutputFile(QStringLiteral("/dev/full")); break;
  case OutputTarget::File: process.setStandardOutputFile(start.outputFile); break;
  case OutputTarget::Closed:
#ifndef Q_OS_WIN
    process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
#endif
    break;
  }
  const QString path = qEnvironmentVariable("KWY_BIN_DIR") + u'/' + program;
  if (start.wrapper.isEmpty())
    process.start(path, args);
  else
    process.start(start.wrapper.first(), start.wrapper.mid(1) + QStringList{path} + args);
  EXPECT_TRUE(process.waitForStarted(30000));
  process.write(start.input);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(30000));
  const bool finished = process.exitStatus() == QProcess::NormalExit;
  const QByteArray out = process.readAllStandardOutput();
  return {finished ? process.exitCode() : -1, QString::fromLocal8Bit(out),
          QString::fromLocal8Bit(process.readAllStandardError()), out};
}

// This process's environment without any display: no platform plugin chosen,
// no X11 or Wayland server to reach. A program that makes its window system
// connection in it ends with an error.
inline QProcessEnvironment EnvironmentWithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
    environment.remove(QString::fromLatin1(name));
  return environment;
}

inline ToolRun KwyTool(const QStringList &args, const ToolStart &start = {}) {
  return RunProgram(QStringLiteral("kwytool"), args, start);
}

// A wrapper under which file permissions bind a program: none for an
// ordinary user; for root, setpriv without the capabilities that override
// them. Nullopt where the system does not allow dropping them.
inline std::optional<QStringList> PermissionsBindingWrapper() {
#ifdef Q_OS_WIN
  return QStringList{};
#else
  if (::geteuid() != 0)
    return QStringList{};
  const QStringList wrapper{QStringLiteral("setpriv"),
                            QStringLiteral("--bounding-set=-dac_override,-dac_read_search")};
  QProcess probe;
  probe.start(wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral("true")});
  if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
      probe.exitCode() != 0)
    return std::nullopt;
  return wrapper;
#endif
}
