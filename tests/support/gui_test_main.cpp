/*
 * Runs the linked GoogleTest cases under a QGuiApplication.
 */
#include <QGuiApplication>

#include "support/test_paths.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  SetDefaultTestPaths();
  // Must precede the application, which loads its platform plugin on construction.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
