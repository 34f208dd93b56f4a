#pragma once

// A test that needs a second process, one it can kill as a crash would end
// it, runs its own test executable again: `--kwy-child=NAME ARGS...` makes
// main run the routine registered under NAME instead of the tests. The
// routine tells the test how far it got by lines on its standard output.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kwy::test {

using ChildMain = int (*)(const QStringList &args);

inline std::map<std::string, ChildMain> &ChildRoutines() {
  static std::map<std::string, ChildMain> routines;
  return routines;
}

struct ChildRegistration {
  ChildRegistration(const char *name, ChildMain routine) { ChildRoutines()[name] = routine; }
};

// Defines the routine of child NAME: int NAME(const QStringList &args).
#define KWY_CHILD_PROCESS(name)                                                                    \
  static int name(const QStringList &args);                                                        \
  static const ::kwy::test::ChildRegistration name##Registration(#name, &name);                    \
  static int name(const QStringList &args)

inline constexpr char ChildOption[] = "--kwy-child=";

// Whether the command line is a child's.
inline bool IsChildRun(int argc, char **argv) {
  return argc >= 2 && std::string(argv[1]).rfind(ChildOption, 0) == 0;
}

// The exit status of the child routine the command line names, once it has
// run; nothing for a run of the tests. Called by main once the application
// object exists.
inline std::optional<int> RunChildProcess(int argc, char **argv) {
  if (!IsChildRun(argc, argv))
    return std::nullopt;
  const auto routine = ChildRoutines().find(std::string(argv[1]).substr(sizeof(ChildOption) - 1));
  if (routine == ChildRoutines().end())
    return 2;
  QStringList args;
  for (int i = 2; i < argc; ++i)
    args << QString::fromLocal8Bit(argv[i]);
  return routine->second(args);
}

// Starts child `name` of this executable with `args` in `environment`.
inline std::unique_ptr<QProcess> StartChild(const char *name, const QStringList &args,
                                            const QProcessEnvironment &environment) {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(environment);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(QCoreApplication::applicationFilePath(),
                 QStringList{QString::fromLatin1(ChildOption) + QString::fromLatin1(name)} + args);
  return process;
}

// Reads the child's output until a line `line` arrives: false when the child
// ends, or `milliseconds` pass, first.
inline bool WaitForLine(QProcess &process, const QByteArray &line, int milliseconds = 30000) {
  const QDeadlineTimer deadline(milliseconds);
  for (;;) {
    while (process.canReadLine())
      if (process.readLine().trimmed() == line)
        return true;
    if (process.state() == QProcess::NotRunning || deadline.hasExpired())
      return false;
    process.waitForReadyRead(int(deadline.remainingTime()));
  }
}

} // namespace kwy::test
