#pragma once

#include <QtGlobal>

// Tests find the built executables in KWY_BIN_DIR and the source tree in
// KWY_SOURCE_DIR. ctest's environment cannot carry more than one variable for
// discovered tests, so the build passes both folders in as well, and they are
// used wherever the environment does not name them.
//
// The programs a test starts read older files in the code pages the locale
// suggests; every test runs them in one locale, whatever the machine's.
inline void SetDefaultTestPaths() {
  qputenv("LC_ALL", "C.UTF-8");
  if (qEnvironmentVariableIsEmpty("KWY_BIN_DIR"))
    qputenv("KWY_BIN_DIR", KWY_TEST_BIN_DIR);
  if (qEnvironmentVariableIsEmpty("KWY_SOURCE_DIR"))
    qputenv("KWY_SOURCE_DIR", KWY_TEST_SOURCE_DIR);
}
