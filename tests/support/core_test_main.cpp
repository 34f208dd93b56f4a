/*
 * Runs the linked GoogleTest cases under a QCoreApplication, after setting default paths.
 */
#include <QCoreApplication>

#include "support/test_paths.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  SetDefaultTestPaths();
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
