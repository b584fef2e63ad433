// A million-record master at the desktop's commands and the command line's
// batch, each against the least work of its kind on the same records:
// sorting against a sort of ready 64-bit keys, the consistency check against
// one hash pass over the codes, saving against writing the same bytes, and a
// batch of orders against the same number of engine runs over a ready stock.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "allocation/Cp932EngineWords.h"
#include "base/NumberFormat.h"
#include "bench/MasterGenerator.h"
#include "bench/Ratios.h"
#include "cli/BatchRequests.h"
#include "cli/Program.h"
#include "engine/AllocationEngine.h"
#include "engine/AllocationParams.h"
#include "engine/RecordStock.h"
#include "master/document/ConsistencyCheck.h"
#include "master/document/RecordSort.h"
#include "master/file/MasterCsv.h"
#include "platform/file/FileIO.h"
#include "platform/text/Cp932.h"

namespace vantrel::bench {
namespace {

constexpr std::size_t kRecords = 1'000'000;
constexpr std::size_t kOrders = 10'000;

// The generated master in a fixed random order, as a master looks after years
// of additions; sorted, it would flatter every sort.
const std::vector<MaterialRecord>& ShuffledMaster() {
  static const std::vector<MaterialRecord> records = [] {
    std::vector<MaterialRecord> master = GenerateMaster(kRecords);
    std::shuffle(master.begin(), master.end(), std::mt19937_64(14));
    return master;
  }();
  return records;
}

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("vantrel-scale-bench-" + std::to_string(::getpid()) + "-" + name);
}

// Removes the temporary files when the program ends.
struct TempFiles {
  ~TempFiles() {
    std::error_code ignored;
    for (const char* name : {"master.csv", "orders.csv", "save.csv"})
      std::filesystem::remove(TempPath(name), ignored);
  }
} tempFiles;

// Baseline of the sort: 64-bit keys made beforehand (the thickness's tenths),
// sorted with the positions, and the records moved once into that order.
void BM_SortReadyKeys(benchmark::State& state) {
  const std::vector<MaterialRecord>& master = ShuffledMaster();
  std::vector<std::uint64_t> keys(master.size());
  for (std::size_t i = 0; i < master.size(); ++i)
    keys[i] = static_cast<std::uint64_t>(RoundedTenths(master[i].thickness)) << 32 | i;
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<MaterialRecord> records = master;
    state.ResumeTiming();
    const ThreadCpuClock clock;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> entries(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
      entries[i] = {keys[i], static_cast<std::uint32_t>(i)};
    std::sort(entries.begin(), entries.end());
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].second;
    PermuteRecords(records, order);
    seconds += clock.Seconds();
    benchmark::DoNotOptimize(records.data());
  }
  RecordSeconds("ready keys", state.iterations(),
                seconds / static_cast<double>(state.iterations()));
}

struct SortCase {
  const char* label;
  std::array<std::pair<int, int>, 4> priorities;  // key number (0: no key name), order
};

constexpr std::array<SortCase, 4> kSortCases = {{
    {"code, grade, thickness, width", {{{1, 0}, {2, 0}, {3, 0}, {4, 0}}}},
    {"thickness desc, width, grade, code", {{{3, 1}, {4, 0}, {2, 0}, {1, 0}}}},
    {"grade desc, width desc, code", {{{2, 1}, {4, 1}, {1, 0}, {0, 0}}}},
    {"width only", {{{4, 0}, {0, 0}, {0, 0}, {0, 0}}}},
}};

// The sort command's work: the records of the master sorted by four priorities.
void BM_SortMillion(benchmark::State& state) {
  const SortCase& sortCase = kSortCases[static_cast<std::size_t>(state.range(0))];
  SortPriorities priorities;
  for (std::size_t i = 0; i < priorities.size(); ++i) {
    const auto [key, order] = sortCase.priorities[i];
    priorities[i] = {key == 0 ? std::string("-") : RecordSortKeyNames()[key - 1], order};
  }
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<MaterialRecord> records = ShuffledMaster();
    RecordSorter sorter;
    state.ResumeTiming();
    const ThreadCpuClock clock;
    sorter.Sort(records, priorities);
    seconds += clock.Seconds();
    benchmark::DoNotOptimize(records.data());
  }
  ReportRatio(state, std::string("sort by ") + sortCase.label + " / ready keys",
              std::string("sort ") + sortCase.label,
              seconds / static_cast<double>(state.iterations()), "ready keys", 3.0);
}

// Baseline of the check: every code hashed once into a flat table of hashes
// (linear probing), as a check for repeated codes alone would at least do.
void BM_CodeHashPass(benchmark::State& state) {
  const std::vector<MaterialRecord>& records = ShuffledMaster();
  const ThreadCpuClock clock;
  std::size_t repeated = 0;
  for (auto _ : state) {
    const std::size_t mask = std::bit_ceil(2 * records.size()) - 1;
    std::vector<std::uint64_t> table(mask + 1);
    for (const MaterialRecord& record : records) {
      const std::uint64_t hash = std::hash<std::string_view>()(record.productCode.view()) | 1;
      for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        if (table[at] == 0) {
          table[at] = hash;
          break;
        }
        if (table[at] == hash) {
          ++repeated;
          break;
        }
      }
    }
    benchmark::DoNotOptimize(table.data());
  }
  benchmark::DoNotOptimize(repeated);
  RecordSeconds("code hash pass", state.iterations(),
                clock.Seconds() / static_cast<double>(state.iterations()));
}

void BM_ConsistencyCheck(benchmark::State& state) {
  const std::vector<MaterialRecord>& records = ShuffledMaster();
  const ThreadCpuClock clock;
  for (auto _ : state) {
    // The generated master repeats materials under other codes, so a pair is
    // found; the check walks every record all the same.
    const std::optional<DuplicatePair> pair = FindFirstDuplicate(records);
    benchmark::DoNotOptimize(pair);
  }
  ReportRatio(state, "consistency check / code hash pass", "consistency check",
              clock.Seconds() / static_cast<double>(state.iterations()), "code hash pass", 2.0);
}

// Baseline of saving: the file text, made beforehand, written with the atomic
// writer (temporary file, flush to disk, rename).
void BM_WriteBytesAtomically(benchmark::State& state) {
  const std::string text = WriteMasterCsv(ShuffledMaster());
  const LoopClock clock;
  for (auto _ : state) {
    std::string error;
    if (!file::WriteFileAtomically(TempPath("save.csv"), text, &error))
      return state.SkipWithError(error.c_str());
  }
  RecordSeconds("atomic write", state.iterations(), clock.SecondsPerIteration(state));
}

// File > Save's work: the records formatted and written the same way.
void BM_SaveMaster(benchmark::State& state) {
  const std::vector<MaterialRecord>& records = ShuffledMaster();
  const LoopClock clock;
  for (auto _ : state) {
    std::string error;
    if (!WriteMasterFile(TempPath("save.csv"), records, &error))
      return state.SkipWithError(error.c_str());
  }
  ReportRatio(state, "save / atomic write", "save", clock.SecondsPerIteration(state),
              "atomic write", 2.0);
}

// 10,000 orders in a batch file (CP932, for the grade written in Japanese): a
// random grade of the master and sizes that its stock holds.
const std::string& OrdersFile() {
  static const std::string path = [] {
    std::mt19937 random(1410);
    const auto grades = GeneratedGrades();
    const std::array<int, 8> thicknesses = {10, 12, 16, 20, 25, 40, 60, 80};
    const std::array<int, 8> widths = {20, 30, 45, 60, 80, 100, 150, 200};
    std::string text(cli::kBatchHeader);
    text += "\n";
    for (std::size_t i = 0; i < kOrders; ++i) {
      text += grades[random() % grades.size()];
      text += "," + std::to_string(thicknesses[random() % thicknesses.size()]) + "," +
              std::to_string(widths[random() % widths.size()]) + "," +
              std::to_string(100 + random() % 900) + ",0," + std::to_string(1 + random() % 6) +
              ",0,0\n";
    }
    file::WriteFileAtomically(TempPath("orders.csv"), text);
    file::WriteFileAtomically(TempPath("master.csv"), WriteMasterCsv(ShuffledMaster()));
    return TempPath("orders.csv").string();
  }();
  return path;
}

// Baseline of the batch: the same orders, read beforehand, each one engine run
// over a stock of the master built beforehand.
void BM_EngineRuns(benchmark::State& state) {
  const std::optional<std::string> bytes = file::ReadFile(OrdersFile());
  const AllocationParams params;
  const cli::BatchFile batch = cli::ReadBatchRequests(*bytes, ComputeDimensionBounds(params));
  const std::vector<MaterialRecord>& records = ShuffledMaster();
  RecordStock stock(records);
  const EngineWords words = Cp932EngineWords();
  if (batch.entries.size() != kOrders) return state.SkipWithError("bad orders");
  struct Quiet : MessageSink {
    void Show(MessageIcon, std::string_view) override {}
  } quiet;
  double seconds = 0.0;
  std::size_t rows = 0;
  for (auto _ : state) {
    AllocationEngine engine(words, quiet);
    const ThreadCpuClock clock;
    for (const cli::BatchEntry& entry : batch.entries) {
      if (!entry.request) return state.SkipWithError("a refused order");
      engine.Run(*entry.request, params, stock);
      rows += engine.Rows().size();
    }
    seconds += clock.Seconds();
  }
  state.counters["rows"] = static_cast<double>(rows / state.iterations());
  RecordSeconds("engine runs", state.iterations(),
                seconds / static_cast<double>(state.iterations()));
}

// vantrel-cli allocate --requests ... --top 3 --format json, in process: the
// master read and indexed, every order run and its best three rows written.
void BM_BatchTop3(benchmark::State& state) {
  const std::string orders = OrdersFile();
  const std::vector<std::string> args = {"allocate",   "--master", TempPath("master.csv").string(),
                                         "--requests", orders,     "--top",
                                         "3",          "--format", "json"};
  std::size_t lines = 0;
  const ThreadCpuClock clock;
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunProgram(args, out, err);
    if (status == 2) return state.SkipWithError(err.str().c_str());
    lines = static_cast<std::size_t>(std::count(out.view().begin(), out.view().end(), '\n'));
  }
  if (lines != kOrders) return state.SkipWithError("not one line per order");
  ReportRatio(state, "batch of 10,000 orders, --top 3 / engine runs", "batch top 3",
              clock.Seconds() / static_cast<double>(state.iterations()), "engine runs", 2.0);
}

void Once(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
  benchmark->ReportAggregatesOnly(true)->UseRealTime();
}

// Each baseline is registered before what is measured against it.
BENCHMARK(BM_SortReadyKeys)->Apply(Once);
BENCHMARK(BM_SortMillion)->DenseRange(0, kSortCases.size() - 1)->Apply(Once);
BENCHMARK(BM_CodeHashPass)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ConsistencyCheck)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteBytesAtomically)->Apply(Once);
BENCHMARK(BM_SaveMaster)->Apply(Once);
BENCHMARK(BM_EngineRuns)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_BatchTop3)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace
}  // namespace vantrel::bench
