#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Runs the built programs (found in KWY_BIN_DIR) to their end.
struct ToolRun {
  int exitCode = -1; // -1 when the tool crashed or did not finish
  QString out;
  QString err;
};

inline ToolRun
RunProgram(const QString &program, const QStringList &args,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(qEnvironmentVariable("KWY_BIN_DIR") + u'/' + program, args);
  EXPECT_TRUE(process.waitForFinished(30000));
  const bool finished = process.exitStatus() == QProcess::NormalExit;
  return {finished ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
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

inline ToolRun KwyTool(const QStringList &args) {
  return RunProgram(QStringLiteral("kwytool"), args);
}
