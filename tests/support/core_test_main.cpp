#include <QCoreApplication>

#include "core/platform/code_page.h"
#include "core/platform/worker_threads.h"
#include "support/child_process.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  SetDefaultTestPaths();
  // The code pages of the machine's locale were taken at start.
  kwy::UseCodePages({1252, 850});
  kwy::PrepareWorkerThreads();
  QCoreApplication app(argc, argv);
  if (const auto status = kwy::test::RunChildProcess(argc, argv))
    return *status;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
