#include <QCoreApplication>

#include "support/test_paths.h"

#include <gtest/gtest.h>

// The package tests check the built package from outside: they link none of
// the program's libraries.
int main(int argc, char **argv) {
  SetDefaultTestPaths();
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
