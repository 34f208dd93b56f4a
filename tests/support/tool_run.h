#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Runs the built kwytool (found in KWY_BIN_DIR) to its end.
struct ToolRun {
  int exitCode = -1; // -1 when the tool crashed or did not finish
  QString out;
  QString err;
};

inline ToolRun KwyTool(const QStringList &args) {
  QProcess process;
  process.start(qEnvironmentVariable("KWY_BIN_DIR") + QStringLiteral("/kwytool"), args);
  EXPECT_TRUE(process.waitForFinished(30000));
  const bool finished = process.exitStatus() == QProcess::NormalExit;
  return {finished ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}
