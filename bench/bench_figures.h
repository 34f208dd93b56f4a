#pragma once

// The figures a benchmark executable reports: after Google Benchmark's own
// table, one line per figure, tab-separated, for scripts/bench to collect:
//
//   figure <TAB> name <TAB> value <TAB> unit <TAB> limit <TAB> met|missed|-
//
// A figure meets its target when its value is at most its limit; a figure
// without a limit (limit 0) is information only.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kwy::bench {

// Real time per iteration of each benchmark run, in microseconds, by name.
class Timings {
public:
  double micros(const std::string &name) const {
    const auto it = micros_.find(name);
    return it == micros_.end() ? 0.0 : it->second;
  }
  void record(const std::string &name, double value) { micros_[name] = value; }

private:
  std::map<std::string, double> micros_;
};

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
    for (const Run &run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        timings_.record(run.benchmark_name(), run.GetAdjustedRealTime() /
                                                  benchmark::GetTimeUnitMultiplier(run.time_unit) *
                                                  1e6);
    ConsoleReporter::ReportRuns(runs);
  }

private:
  Timings &timings_;
};

inline void PrintFigure(const Figure &f) {
  const char *verdict = f.limit <= 0 ? "-" : f.value <= f.limit ? "met" : "missed";
  std::printf("figure\t%s\t%.2f\t%s\t%g\t%s\n", f.name.c_str(), f.value, f.unit.c_str(), f.limit,
              verdict);
}

// Runs the benchmarks selected on the command line, then prints the figures
// computed from their times. The exit status is 0 when every target is met.
inline int RunWithFigures(int argc, char **argv,
                          const std::function<std::vector<Figure>(const Timings &)> &figures) {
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
