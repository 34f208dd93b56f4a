/*
 * Scans the argument list for --codepage, removes the option with its value and switches to the
 * named pair at once, so that the remaining arguments can be parsed without knowing the option. If
 * it is given more than once, the last one wins.
 */
#include "tool/code_page_option.h"

#include "core/platform/code_page.h"

#include <cstdio>

namespace kwy::tool {

const char CodePageHelp[] =
    "  --codepage N   with any command: older files' texts are in the code pages of\n"
    "                 Windows' ANSI page N and its OEM page (1250, 1251, 1252, 1253,\n"
    "                 1254, 1255, 1256, 1257, 1258, 874); the locale's when left out\n";

bool TakeCodePageOption(QStringList &args) {
  static const QString Name = QStringLiteral("--codepage");
  for (qsizetype i = 0; i < args.size(); ++i) {
    QString value;
    if (args[i] == Name && i + 1 < args.size()) {
      value = args[i + 1];
      args.remove(i, 2);
    } else if (args[i].startsWith(Name + u'=')) {
      value = args[i].mid(Name.size() + 1);
      // The value is part of this same argument, so one entry goes instead of two.
      args.remove(i);
    } else if (args[i] == Name) {
      std::fputs("kwytool: --codepage needs a value, such as 1250\n", stderr);
      return false;
    } else {
      continue;
    }
    bool number = false;
    const CodePagePair *pair = FindCodePagePair(value.toInt(&number));
    if (!number || !pair) {
      std::fprintf(stderr, "kwytool: --codepage %s is none of 1250 to 1258 and 874\n",
                   value.toLocal8Bit().constData());
      return false;
    }
    UseCodePages(*pair);
    // The removal moved the next argument into this index; stepping back makes the loop's
    // increment land on it instead of skipping it.
    --i;
  }
  return true;
}

} // namespace kwy::tool
