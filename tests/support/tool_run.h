#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Runs the built programs (found in KWY_BIN_DIR) to their end.
struct ToolRun {
  int exitCode = -1; // -1 when the tool crashed or did not finish
  QString out;
  QString err;
};

inline ToolRun RunProgram(const QString &program, const QStringList &args) {
  QProcess process;
  process.start(qEnvironmentVariable("KWY_BIN_DIR") + u'/' + program, args);
  EXPECT_TRUE(process.waitForFinished(30000));
  const bool finished = process.exitStatus() == QProcess::NormalExit;
  return {finished ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

inline ToolRun KwyTool(const QStringList &args) {
  return RunProgram(QStringLiteral("kwytool"), args);
}
