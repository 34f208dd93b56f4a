#pragma once

// Measurements that need a fresh process each time, as a user starts the
// program: the benchmark starts its own executable again as a child, which
// does one thing, prints what it measured as "result <TAB> name <TAB> value"
// lines and ends. Each child is one iteration of a benchmark with manual
// time, so children of all benchmarks of an executable run in shuffled order
// like the others.

#include "bench_figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace kwy::bench {

// What a child printed, by name; empty when it failed.
using ChildResults = std::map<std::string, double>;

inline void PrintResult(const char *name, double value) {
  std::printf("result\t%s\t%.9g\n", name, value);
  std::fflush(stdout);
}

// Starts this executable with `args` and waits for it to end.
inline ChildResults RunChild(const QStringList &args) {
  QProcess process;
  process.setProgram(QCoreApplication::applicationFilePath());
  process.setArguments(args);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start();
  if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return {};
  ChildResults results;
  for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() == 3 && fields[0] == "result")
      results[fields[1].toStdString()] = fields[2].toDouble();
  }
  return results;
}

// The child mode named on the command line ("--child=NAME"), or empty.
inline std::string ChildMode(int argc, char **argv) {
  constexpr char Prefix[] = "--child=";
  if (argc > 1 && std::strncmp(argv[1], Prefix, sizeof(Prefix) - 1) == 0)
    return argv[1] + sizeof(Prefix) - 1;
  return {};
}

inline QString ChildArgument(const char *mode) { return QStringLiteral("--child=") + mode; }

// The middle of the values (the mean of the two middle ones for an even count).
inline double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace kwy::bench
