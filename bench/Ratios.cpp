/*
 * Keeps benchmark timings in two function-local statics, samples by key and the pairs to compare,
 * which last for the whole program. Recording a run fills the first; reporting a ratio records
 * too, then looks up the baseline, so the baseline must have run earlier. The summary computes its
 * medians afresh at the end, from the samples of all repetitions.
 */
#include "bench/Ratios.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace vantrel::bench {
namespace {

struct Samples {
  std::int64_t iterations = 0;
  std::vector<double> seconds;
};

struct Pair {
  std::string label;
  std::string key;
  std::string baselineKey;
  double bar;
};

std::map<std::string, Samples>& Recorded() {
  static std::map<std::string, Samples> recorded;
  return recorded;
}

std::vector<Pair>& Pairs() {
  static std::vector<Pair> pairs;
  return pairs;
}

// Sorts a copy, so the stored samples keep their order. An even count averages the middle two: 1,
// 2, 4, 9 gives 3.
std::optional<double> Median(const std::string& key) {
  const auto found = Recorded().find(key);
  if (found == Recorded().end() || found->second.seconds.empty()) return std::nullopt;
  std::vector<double> seconds = found->second.seconds;
  std::sort(seconds.begin(), seconds.end());
  const std::size_t middle = seconds.size() / 2;
  return seconds.size() % 2 ? seconds[middle] : (seconds[middle - 1] + seconds[middle]) / 2;
}

}  // namespace

double LoopClock::SecondsPerIteration(const benchmark::State& state) const {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  return state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations()) : 0.0;
}

// Counts only the calling thread's time, so a clock must be read on the thread that built it.
double ThreadCpuClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void RecordSeconds(const std::string& key, std::int64_t iterations, double seconds) {
  Samples& samples = Recorded()[key];
  // Runs of 1, 10 and 10 iterations leave two samples: the second run clears the first, the third
  // is appended.
  if (iterations < samples.iterations) return;
  if (iterations > samples.iterations) {
    samples.iterations = iterations;
    samples.seconds.clear();
  }
  samples.seconds.push_back(seconds);
}

void ReportRatio(benchmark::State& state, const std::string& label, const std::string& key,
                 double seconds, const std::string& baselineKey, double bar) {
  RecordSeconds(key, static_cast<std::int64_t>(state.iterations()), seconds);
  const std::optional<double> baseline = Median(baselineKey);
  // The run stays recorded under its key even when no ratio can be formed.
  if (!baseline || *baseline <= 0.0) return;
  state.counters["x_baseline"] = seconds / *baseline;
  const bool known = std::any_of(Pairs().begin(), Pairs().end(),
                                 [&](const Pair& pair) { return pair.label == label; });
  // Repetitions share a label, so only the first adds a line.
  if (!known) Pairs().push_back({label, key, baselineKey, bar});
}

void PrintRatioSummary() {
  if (Pairs().empty()) return;
  std::printf("\nMedian time per iteration against the baseline of the same run:\n");
  for (const Pair& pair : Pairs()) {
    const std::optional<double> seconds = Median(pair.key);
    const std::optional<double> baseline = Median(pair.baselineKey);
    if (!seconds || !baseline) continue;
    const double ratio = *seconds / *baseline;
    std::printf("  %-46s %10.3f ms / %10.3f ms = %6.2fx", pair.label.c_str(), *seconds * 1e3,
                *baseline * 1e3, ratio);
    // A missed bar changes only this text, not the exit status.
    if (pair.bar > 0.0)
      std::printf("  (bar %.1fx: %s)", pair.bar, ratio <= pair.bar ? "met" : "MISSED");
    std::printf("\n");
  }
}

int RunBenchmarksWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the library's own flags from argv.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatioSummary();
  return 0;
}

}  // namespace vantrel::bench
