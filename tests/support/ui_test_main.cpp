#include <QApplication>
#include <QTemporaryDir>

#include "core/platform/code_page.h"
#include "core/platform/worker_threads.h"
#include "support/child_process.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

// Widget tests drive real windows headless, with synthetic mouse and key events.
int main(int argc, char **argv) {
  SetDefaultTestPaths();
  // The code pages of the machine's locale were taken at start.
  kwy::UseCodePages({1252, 850});
  kwy::PrepareWorkerThreads();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows keep recovery copies in the user's data folder: never the
  // real one. A child process is given its test's folder.
  QTemporaryDir data;
  if (!kwy::test::IsChildRun(argc, argv))
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  QApplication app(argc, argv);
  if (const auto status = kwy::test::RunChildProcess(argc, argv))
    return *status;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
