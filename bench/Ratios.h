#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

namespace vantrel::bench {

// Times the loop of one benchmark run, so that a later benchmark of the same
// binary can state its cost as a ratio to an earlier one (its baseline).
class LoopClock {
 public:
  LoopClock() : start_(std::chrono::steady_clock::now()) {}

  // Wall-clock seconds per iteration since construction; call after the loop.
  double SecondsPerIteration(const benchmark::State& state) const;

 private:
  std::chrono::steady_clock::time_point start_;
};

// Processor time of the calling thread: for work that runs on one core, the
// figure that other programs on a busy machine disturb least.
class ThreadCpuClock {
 public:
  ThreadCpuClock() : start_(Now()) {}
  double Seconds() const { return Now() - start_; }
  static double Now();

 private:
  double start_;
};

// Keeps one run's seconds per iteration of the benchmark `key`. The library
// first runs a benchmark with few iterations to size it; only the runs with the
// most iterations (the measured repetitions) are kept.
void RecordSeconds(const std::string& key, std::int64_t iterations, double seconds);

// Records this run of `key`, sets the counter "x_baseline" of `state` to its
// seconds divided by the baseline's median, and adds the pair to the summary.
// `bar` is the largest ratio the project accepts, or 0 when there is none.
// Without a recorded baseline (a filter skipped it) no counter is set.
void ReportRatio(benchmark::State& state, const std::string& label, const std::string& key,
                 double seconds, const std::string& baselineKey, double bar = 0.0);

// One line per reported pair, in the order of first report: the median seconds
// of each side and their ratio.
void PrintRatioSummary();

// Runs the benchmarks the command line asks for, then prints the ratios: the
// body of every benchmark program's main. 1 for an argument it does not know.
int RunBenchmarksWithRatios(int argc, char** argv);

}  // namespace vantrel::bench
