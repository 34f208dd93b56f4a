#pragma once

// The figures a benchmark executable reports: after Google Benchmark's own
// table, one line per figure, tab-separated, for scripts/bench to collect:
//
//   figure <TAB> name <TAB> value <TAB> unit <TAB> limit <TAB> met|missed|-
//
// A figure meets its target when its value is at most its limit; a figure
// without a limit (limit 0) is information only.
//
// The machine is shared and its timings noisy, so every case is measured
// against its reference in the same run: unless the command line says
// otherwise, each benchmark runs in several repetitions whose order is
// shuffled among all benchmarks of the executable, and a figure takes the
// median of the repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace kwy::bench {

// Real time per iteration of each benchmark, in microseconds, by name: the
// median of its repetitions, or its one run.
class Timings {
public:
  double Micros(const std::string &name) const {
    const auto it = micros_.find(name);
    return it == micros_.end() ? 0.0 : it->second;
  }
  void Record(const std::string &name, double value) { micros_[name] = value; }

private:
  std::map<std::string, double> micros_;
};

// The name Google Benchmark gives a benchmark run with one argument.
inline std::string ArgName(const std::string &benchmark, long long arg) {
  std::string name = benchmark;
  name += '/';
  name += std::to_string(arg);
  return name;
}

struct Figure {
  std::string name;
  double value = 0;
  std::string unit; // "x" for ratios, "us", "KB", ...
  double limit = 0; // 0: no target
};

// Google Benchmark's console table, keeping the times for the figures.
class TimingReporter : public benchmark::ConsoleReporter {
public:
  // Without colour codes, so that the figures can be read from the output.
  explicit TimingReporter(Timings &timings) : ConsoleReporter(OO_None), timings_(timings) {}

  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      if (run.error_occurred)
        continue;
      const double micros =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
      if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
        timings_.Record(run.benchmark_name(), micros);
      else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        timings_.Record(run.run_name.str(), micros);
    }
    ConsoleReporter::ReportRuns(runs);
  }

private:
  Timings &timings_;
};

// A benchmark and the name its figures are reported under.
struct NamedBenchmark {
  const char *benchmark, *label;
};

// For each benchmark that ran: its time against `limitMicros`, and for
// information its time over that of `reference`, as "<label> / <versus>".
inline std::vector<Figure> TimesAgainst(const Timings &t,
                                        std::initializer_list<NamedBenchmark> benchmarks,
                                        double limitMicros, const std::string &reference,
                                        const std::string &versus) {
  std::vector<Figure> figures;
  const double referenceMicros = t.Micros(reference);
  for (const NamedBenchmark &b : benchmarks) {
    const double micros = t.Micros(b.benchmark);
    if (micros <= 0)
      continue;
    figures.push_back({b.label, micros, "us", limitMicros});
    if (referenceMicros > 0)
      figures.push_back({std::string(b.label) + " / " + versus, micros / referenceMicros, "x", 0});
  }
  return figures;
}

inline void PrintFigure(const Figure &f) {
  const char *verdict = f.limit <= 0 ? "-" : f.value <= f.limit ? "met" : "missed";
  std::printf("figure\t%s\t%.2f\t%s\t%g\t%s\n", f.name.c_str(), f.value, f.unit.c_str(), f.limit,
              verdict);
}

// The command line with the repetitions and the shuffled order added, unless
// it sets the repetitions itself.
class DefaultArguments {
public:
  DefaultArguments(int argc, char **argv) : args_(argv, argv + argc) {
    const bool own = std::any_of(args_.begin(), args_.end(), [](const char *a) {
      return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    });
    if (!own)
      args_.insert(args_.begin() + 1, std::begin(Defaults), std::end(Defaults));
    args_.push_back(nullptr);
  }
  int Argc() const { return int(args_.size()) - 1; }
  char **Argv() { return args_.data(); }

private:
  static inline char *Defaults[] = {
      const_cast<char *>("--benchmark_repetitions=9"),
      const_cast<char *>("--benchmark_enable_random_interleaving=true"),
      const_cast<char *>("--benchmark_display_aggregates_only=true"),
      const_cast<char *>("--benchmark_min_time=0.05"),
  };
  std::vector<char *> args_;
};

// Runs the benchmarks selected on the command line, then prints the figures
// computed from their times. The exit status is 0 when every target is met.
inline int RunWithFigures(int argc, char **argv,
                          const std::function<std::vector<Figure>(const Timings &)> &figures) {
  DefaultArguments args(argc, argv);
  argc = args.Argc();
  argv = args.Argv();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 2;
  Timings timings;
  TimingReporter reporter(timings);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool allMet = true;
  for (const Figure &f : figures(timings)) {
    PrintFigure(f);
    allMet = allMet && (f.limit <= 0 || f.value <= f.limit);
  }
  std::fflush(stdout);
  return allMet ? 0 : 1;
}

} // namespace kwy::bench
