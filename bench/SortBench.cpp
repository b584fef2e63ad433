// The sort command by thickness, width and code over a large master, against
// the same sort comparing the raw floats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/MasterGenerator.h"
#include "bench/Ratios.h"
#include "engine/MaterialRecord.h"
#include "master/document/RecordSort.h"
#include "platform/text/Cp932.h"

namespace vantrel::bench {
namespace {

const std::vector<MaterialRecord>& MasterOf(std::size_t count) {
  static std::map<std::size_t, std::vector<MaterialRecord>> masters;
  std::vector<MaterialRecord>& master = masters[count];
  if (master.empty()) master = GenerateMaster(count);
  return master;
}

std::string Key(std::string_view name, std::size_t count) {
  return std::string(name) + "/" + std::to_string(count);
}

// Sorts a fresh copy of the master per iteration and returns the seconds per
// sort; the copy is not timed.
template <typename SortFunction>
double TimeSorts(benchmark::State& state, SortFunction sort) {
  const std::vector<MaterialRecord>& master = MasterOf(static_cast<std::size_t>(state.range(0)));
  std::vector<MaterialRecord> records;
  std::chrono::steady_clock::duration sorting{};
  for (auto _ : state) {
    state.PauseTiming();
    records = master;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    sort(records);
    benchmark::DoNotOptimize(records.data());
    sorting += std::chrono::steady_clock::now() - start;
  }
  return std::chrono::duration<double>(sorting).count() / static_cast<double>(state.iterations());
}

// Baseline: the least a sort by these keys does, comparing the floats as they are.
void BM_SortRawFloats(benchmark::State& state) {
  const double seconds = TimeSorts(state, [](std::vector<MaterialRecord>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const MaterialRecord& a, const MaterialRecord& b) {
                       if (a.thickness != b.thickness) return a.thickness < b.thickness;
                       if (a.width != b.width) return a.width < b.width;
                       return a.productCode.view() < b.productCode.view();
                     });
  });
  RecordSeconds(Key("raw float sort", static_cast<std::size_t>(state.range(0))), state.iterations(),
                seconds);
}

// The sort command: thickness and width in the tenths the list shows, then the code.
void BM_SortRecords(benchmark::State& state) {
  SortPriorities priorities;
  priorities[0] = {text::Utf8ToCp932("厚み／高さ").value(), 0};
  priorities[1] = {text::Utf8ToCp932("幅／径").value(), 0};
  priorities[2] = {text::Utf8ToCp932("商品コード").value(), 0};
  RecordSorter sorter;
  const double seconds = TimeSorts(
      state, [&](std::vector<MaterialRecord>& records) { sorter.Sort(records, priorities); });
  const auto count = static_cast<std::size_t>(state.range(0));
  ReportRatio(state, "SortRecords / raw float sort, " + std::to_string(count) + " records",
              Key("SortRecords", count), seconds, Key("raw float sort", count));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(17'500)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
  benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

// The baseline is registered first so that it has run when the sort reports its ratio.
BENCHMARK(BM_SortRawFloats)->Apply(Sizes);
BENCHMARK(BM_SortRecords)->Apply(Sizes);

}  // namespace
}  // namespace vantrel::bench
