#pragma once

// Another program started and timed from the outside, its output thrown
// away: the time until it ends and, where the system tells it, the most
// memory it held (its peak resident set). Both forms: POSIX, which has the
// peak from wait4, and the rest, through QProcess, without it.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;
#endif

namespace kwy::bench {

struct ProgramRun {
  double seconds = -1;  // negative when the program failed
  double peakBytes = 0; // 0 where unknown
};

#ifndef _WIN32

// `program` is looked up on the PATH unless it is a path.
inline ProgramRun RunProgram(const QString &program, const QStringList &args) {
  std::vector<std::string> words{QFile::encodeName(program).toStdString()};
  for (const QString &arg : args)
    words.push_back(QFile::encodeName(arg).toStdString());
  std::vector<char *> argv;
  for (std::string &word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  QElapsedTimer timer;
  timer.start();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return {};
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid)
    return {};
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  return {seconds, double(usage.ru_maxrss) * 1024}; // Linux counts kilobytes
}

#else

inline ProgramRun RunProgram(const QString &program, const QStringList &args) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(args);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer timer;
  timer.start();
  process.start();
  const bool finished = process.waitForFinished(-1);
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  const bool ok =
      finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return {ok ? seconds : -1, 0};
}

#endif

} // namespace kwy::bench
