/*
 * Compares the manual page with the help texts the tool prints, so that a command or option added
 * to the help but not to the page fails the test. Commands and options are read from the help
 * output by pattern, then looked up in the troff source.
 */
#include "support/tool_run.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString ManPage(const char *name) {
  QFile file(qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/resources/man/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(file.readAll());
}

// The names of the commands the tool's help lists, each with its summary
// on the line below.
QStringList Commands() {
  QStringList names;
  const QRegularExpression line(QStringLiteral("^  kwytool ([a-z-]+)[^\\n]*\\n      \\S"),
                                QRegularExpression::MultilineOption);
  for (const auto &match : line.globalMatch(KwyTool({"--help"}).out))
    names << match.captured(1);
  return names;
}

// The options a command's help lists, e.g. "--fleet" and "-o".
QStringList Options(const QString &command) {
  QStringList options;
  const QRegularExpression line(QStringLiteral("^  (--?[a-z0-9]+)"),
                                QRegularExpression::MultilineOption);
  // Each match takes the first name on its line, so a line that starts with -h is dropped whole,
  // along with any long form after it.
  for (const auto &match : line.globalMatch(KwyTool({command, "--help"}).out))
    if (match.captured(1) != QLatin1String("-h"))
      options << match.captured(1);
  return options;
}

} // namespace

TEST(ManPage, KwytoolsPageDescribesEveryCommandAndOptionOfItsHelp) {
  const QString page = ManPage("kwytool.1.in");
  const QStringList commands = Commands();
  // Guards against a changed help layout: if the pattern matched nothing, the loop below would
  // pass without checking anything.
  ASSERT_GE(commands.size(), 9);
  for (const QString &command : commands) {
    SCOPED_TRACE(command.toStdString());
    const qsizetype start = page.indexOf(QStringLiteral(".BI \"%1 ").arg(command));
    ASSERT_GE(start, 0) << "no entry for the command";
    const qsizetype end = page.indexOf(QStringLiteral("\n.TP\n"), start);
    // The last entry has no .TP after it; a length of -1 then takes the rest of the page.
    const QString entry = page.mid(start, end < 0 ? -1 : end - start);
    for (const QString &option : Options(command)) {
      // The page writes hyphens escaped, so --fleet is searched for as \-\-fleet.
      QString troff = option;
      troff.replace(u'-', QStringLiteral("\\-"));
      EXPECT_TRUE(entry.contains(troff)) << option.toStdString();
    }
  }
  for (const char *status : {"\n.B 0\n", "\n.B 1\n", "\n.B 2\n"})
    EXPECT_TRUE(page.contains(QLatin1String(status))) << status;
}
