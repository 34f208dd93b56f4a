#pragma once

#include <QtGlobal>

// Tests find the built executables in KWY_BIN_DIR and the source tree in
// KWY_SOURCE_DIR. ctest's environment cannot carry more than one variable for
// discovered tests, so the build passes both folders in as well, and they are
// used wherever the environment does not name them.
inline void SetDefaultTestPaths() {
  if (qEnvironmentVariableIsEmpty("KWY_BIN_DIR"))
    qputenv("KWY_BIN_DIR", KWY_TEST_BIN_DIR);
  if (qEnvironmentVariableIsEmpty("KWY_SOURCE_DIR"))
    qputenv("KWY_SOURCE_DIR", KWY_TEST_SOURCE_DIR);
}
