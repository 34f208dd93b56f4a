#pragma once

// The figures a benchmark executable reports: after Google Benchmark's own
// table, one line per figure, tab-separated, for scripts/bench to collect
// into the table of docs/benchmarks.md:
//
//   figure <TAB> what <TAB> value <TAB> budget or floor <TAB> met|missed|-
//
// Every budget is one a user feels (a 60 Hz frame, a few milliseconds to
// open) or a floor that a real tool reaches on the same files in the same
// run (a plain read, sha256sum, a durable copy, libpng), times a factor.
// A figure without a budget (-) is information.
//
// The machine is shared and its timings noisy, so unless the command line
// says otherwise each benchmark runs in several repetitions whose order is
// shuffled among all benchmarks of the executable, and a figure takes the
// median of the repetitions; a floor is measured among them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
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
  return benchmark + '/' + std::to_string(arg);
}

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

inline std::string Printed(const char *format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A duration in the unit that reads best: "0.02 µs", "5.6 µs", "0.45 ms",
// "1.85 s".
inline std::string Duration(double micros) {
  if (micros < 10)
    return Printed("%.2f µs", micros);
  if (micros < 1000)
    return Printed("%.1f µs", micros);
  if (micros < 1e6)
    return Printed("%.2f ms", micros / 1000);
  return Printed("%.2f s", micros / 1e6);
}

// A size in KB below a megabyte, else in MB.
inline std::string Size(double bytes) {
  if (bytes < 1024 * 1024)
    return Printed("%.1f KB", bytes / 1024);
  return Printed("%.1f MB", bytes / (1024 * 1024));
}

// One row of the table: the value and, with a budget, the limit it must not
// pass, both as numbers for the verdict and as the texts the table shows.
struct Figure {
  std::string what;
  double value = 0;
  double limit = 0; // 0: no budget
  std::string shown;
  std::string budget = "-";

  const char *Verdict() const { return limit <= 0 ? "-" : value <= limit ? "met" : "missed"; }
};

// A time against a budget a user feels, e.g. 16.7 ms, "a 60 Hz frame".
inline Figure WithinTime(std::string what, double micros, double limitMicros,
                         const std::string &budget = {}) {
  return {std::move(what), micros, limitMicros, Duration(micros),
          "≤ " + Duration(limitMicros) + (budget.empty() ? "" : ", " + budget)};
}

// A time against `factor` times a floor measured in the same run: "2.1 ×
// (148 ms)" against "≤ 3 × plain reading of the same files (49.3 ms)".
inline Figure AgainstFloor(std::string what, double micros, double floorMicros, double factor,
                           const std::string &floor) {
  const double ratio = floorMicros > 0 ? micros / floorMicros : 0;
  return {std::move(what), ratio, factor, Printed("%.2f ×", ratio) + " (" + Duration(micros) + ")",
          Printed("≤ %g ×", factor) + " " + floor + " (" + Duration(floorMicros) + ")"};
}

// A ratio against a budget, e.g. memory over the bytes of the files.
inline Figure WithinRatio(std::string what, double ratio, double limit,
                          const std::string &budget = {}, std::string detail = {}) {
  std::string shown = Printed("%.2f ×", ratio);
  if (!detail.empty())
    shown += " (" + detail + ")";
  return {std::move(what), ratio, limit, std::move(shown),
          Printed("≤ %g ×", limit) + (budget.empty() ? "" : " " + budget)};
}

inline Figure Information(std::string what, std::string shown) {
  return {std::move(what), 0, 0, std::move(shown)};
}

inline void PrintFigure(const Figure &f) {
  std::printf("figure\t%s\t%s\t%s\t%s\n", f.what.c_str(), f.shown.c_str(), f.budget.c_str(),
              f.Verdict());
}

// A 60 Hz frame, in microseconds: the budget of everything a mouse move or
// a click does in an editor.
inline constexpr double FrameMicros = 1e6 / 60;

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
// computed from their times. The exit status is 0 when every budget is met.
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
    allMet = allMet && std::strcmp(f.Verdict(), "missed") != 0;
  }
  std::fflush(stdout);
  return allMet ? 0 : 1;
}

} // namespace kwy::bench
