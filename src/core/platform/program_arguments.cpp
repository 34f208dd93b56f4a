/*
 * Skips the first word, the program's name, and converts those after it to QString. On Windows
 * argc and argv go unused, and the words come in one block that a single LocalFree releases.
 */
#include "core/platform/program_arguments.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace kwy {

#ifdef Q_OS_WIN

QStringList ProgramArguments(int, char **) {
  QStringList arguments;
  int count = 0;
  LPWSTR *words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words)
    return arguments;
  for (int i = 1; i < count; ++i)
    arguments << QString::fromWCharArray(words[i]);
  LocalFree(words);
  return arguments;
}

#else

QStringList ProgramArguments(int argc, char **argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

#endif

} // namespace kwy
