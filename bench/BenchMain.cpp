// Runs the benchmarks, then prints each benchmark's ratio to its baseline.
#include <benchmark/benchmark.h>

#include "bench/Ratios.h"

int main(int argc, char** argv) { return vantrel::bench::RunBenchmarksWithRatios(argc, argv); }
