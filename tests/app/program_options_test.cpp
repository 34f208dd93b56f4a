// The programs' own options, answered by the built executables in an
// environment without any display: the editor must answer them before it
// makes a window system connection, which would fail there.
#include "core/model/program_info.h"

#include "support/tool_run.h"

#include <gtest/gtest.h>

namespace {

// Tests of the editor start it through here, so that none of them inherits the display of the
// desktop they are run on.
ToolRun KwyEdit(const QStringList &args) {
  return RunProgram(QStringLiteral("kwyedit"), args, {.environment = EnvironmentWithoutDisplay()});
}

} // namespace

TEST(EditorOptions, HelpAndVersionNeedNoDisplay) {
  const ToolRun help = KwyEdit({"--help"});
  EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
  EXPECT_TRUE(help.out.startsWith("Usage: kwyedit ")) << help.out.toStdString();
  EXPECT_EQ(help.err, "");
  // The short form is held against the long one's whole output, so the two cannot drift apart.
  EXPECT_EQ(KwyEdit({"-h"}).out, help.out);

  const ToolRun version = KwyEdit({"--version"});
  EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
  EXPECT_EQ(version.out, QStringLiteral("kwyedit %1\n").arg(kwy::ProgramVersion));
  EXPECT_EQ(version.err, "");
}

TEST(EditorOptions, UnknownOptionIsRefusedByName) {
  // QGuiApplication takes -platform for itself when it is handed the arguments, so refusing it by
  // name needs a check before that. The file name after the option does not save the run.
  for (const char *option : {"--foo", "-platform"}) {
    const ToolRun run = KwyEdit({option, "set1.kwy"});
    EXPECT_EQ(run.exitCode, 2) << option << ": " << run.err.toStdString();
    EXPECT_EQ(run.out, "") << option;
    // Only the first line is fixed; further text may follow it.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("kwyedit: unknown option '%1'\n").arg(option)))
        << run.err.toStdString();
  }
}

TEST(ToolOptions, VersionIsTheProjects) {
  const ToolRun tool = RunProgram(QStringLiteral("kwytool"), {"--version"});
  EXPECT_EQ(tool.exitCode, 0);
  EXPECT_EQ(tool.out, QStringLiteral("kwytool %1\n").arg(kwy::ProgramVersion));
}

TEST(EditorOptions, HelpOrVersionThatDoesNotArriveFailsTheRun) {
#ifdef Q_OS_WIN
  // GTEST_SKIP returns from the test, so on Windows the loops below are compiled but not run.
  GTEST_SKIP() << "Windows has no device that is always full, and a program started there "
                  "cannot be given a closed standard output";
#endif
  for (const OutputTarget target : {OutputTarget::Full, OutputTarget::Closed})
    for (const char *option : {"--help", "--version"}) {
      SCOPED_TRACE(option);
      const ToolRun run =
          RunProgram(QStringLiteral("kwyedit"), {option},
                     {.environment = EnvironmentWithoutDisplay(), .output = target});
      // Lost output gives code 1, apart from the 2 of a refused option.
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.err,
                target == OutputTarget::Full
                    ? "kwyedit: cannot write standard output: no space left on the device\n"
                    : "kwyedit: cannot write standard output: it is closed\n");
    }
}

#ifdef Q_OS_LINUX
// Every tree links both programs with relocations read-only after start and
// every symbol bound at start (the hardening that leaves objects alone).
TEST(BuiltPrograms, BindEverySymbolAtStart) {
  for (const char *program : {"kwytool", "kwyedit"}) {
    SCOPED_TRACE(program);
    QProcess readelf;
    // The program headers (-l) show GNU_RELRO and the dynamic section (-d) the binding; -W keeps
    // long lines whole.
    readelf.start(QStringLiteral("readelf"),
                  {"-d", "-l", "-W", qEnvironmentVariable("KWY_BIN_DIR") + u'/' + program});
    // A failed start ends the whole test as skipped, not just this program's turn. Once readelf
    // runs, taking over 30 seconds is a failure.
    if (!readelf.waitForStarted(30000))
      GTEST_SKIP() << "no readelf (binutils)";
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    EXPECT_TRUE(out.contains("GNU_RELRO")) << out.toStdString();
    // readelf shows binding at start as BIND_NOW or as a NOW flag, depending on the entry the
    // linker wrote; either is enough.
    EXPECT_TRUE(out.contains("BIND_NOW") || out.contains(QStringLiteral("Flags: NOW")))
        << out.toStdString();
  }
}
#endif
