// Runs the benchmarks, then prints each benchmark's ratio to its baseline.
#include <benchmark/benchmark.h>

#include "bench/Ratios.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vantrel::bench::PrintRatioSummary();
  return 0;
}
