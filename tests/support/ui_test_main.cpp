#include <QApplication>

#include "core/platform/code_page.h"
#include "support/child_process.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

// Widget tests drive real windows headless, with synthetic mouse and key events.
int main(int argc, char **argv) {
  SetDefaultTestPaths();
  // The code pages of the machine's locale were taken at start.
  kwy::UseCodePages({1252, 850});
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (const auto status = kwy::test::RunChildProcess(argc, argv))
    return *status;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
