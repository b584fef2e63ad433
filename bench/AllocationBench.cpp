// One allocation run over a large master, against one plain pass over all its
// records that only compares the grade.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/MasterGenerator.h"
#include "bench/Ratios.h"
#include "engine/AllocationEngine.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/CuttingPlan.h"
#include "engine/EngineHost.h"
#include "engine/MaterialRecord.h"
#include "engine/RecordStock.h"

namespace vantrel::bench {
namespace {

// The largest ratio of one run to the grade pass that the project accepts at a
// million records.
constexpr double kRunBar = 2.0;
constexpr std::size_t kRunBarRecords = 1'000'000;

// Every plan the default parameters permit: all three dimensions lie inside the
// saw window and are at least the clamp length, and quantity 6 is divisible by
// both division counts (2 and 3), so 6 single cuts and 24 division plans.
constexpr std::size_t kEveryPlanCount = 30;

CutRequest EveryPlanRequest() {
  CutRequest request;
  request.grade = std::string(GeneratedGrades().front());
  request.thickness = 40.0f;
  request.width = 60.0f;
  request.productLength = 100.0f;
  request.machiningAllowance = 0.0f;
  request.quantity = 6;
  request.rotation = Choice::Allowed;
  request.equalDivision = Choice::Allowed;
  return request;
}

// A generated master and the stock built over it, made once per size and kept
// for the whole benchmark program.
struct Master {
  std::vector<MaterialRecord> records;
  std::unique_ptr<RecordStock> stock;
};

const Master& MasterOf(std::size_t count) {
  static std::map<std::size_t, std::unique_ptr<Master>> masters;
  std::unique_ptr<Master>& master = masters[count];
  if (!master) {
    master = std::make_unique<Master>();
    master->records = GenerateMaster(count);
    master->stock = std::make_unique<RecordStock>(master->records);
  }
  return *master;
}

class IgnoredMessages : public MessageSink {
 public:
  void Show(MessageIcon, std::string_view) override {}
};

std::string Key(std::string_view name, std::size_t count) {
  return std::string(name) + "/" + std::to_string(count);
}

// Baseline: one pass over every record that counts the records of the grade.
void BM_GradePass(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  const std::vector<MaterialRecord>& records = MasterOf(count).records;
  const std::string grade = EveryPlanRequest().grade;
  const std::string_view wanted = grade;

  std::size_t matching = 0;
  const LoopClock clock;
  for (auto _ : state) {
    matching = 0;
    for (const MaterialRecord& record : records) {
      if (record.grade.view() == wanted) ++matching;
    }
    benchmark::DoNotOptimize(matching);
    benchmark::ClobberMemory();
  }
  RecordSeconds(Key("grade pass", count), state.iterations(), clock.SecondsPerIteration(state));
  state.counters["records"] = static_cast<double>(records.size());
  state.counters["of_grade"] = static_cast<double>(matching);
}

// One full allocation run: every plan over the stock of the grade, rows built
// and ranked.
void BM_AllocationRun(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  const Master& master = MasterOf(count);
  const CutRequest request = EveryPlanRequest();
  const AllocationParams params;  // the defaults
  const std::size_t plans = GeneratePlans(request, params).size();
  if (plans != kEveryPlanCount) {
    state.SkipWithError("the request no longer generates every plan");
    return;
  }

  IgnoredMessages messages;
  AllocationEngine engine(EngineWords::InUtf8(), messages);
  RecordStock& stock = *master.stock;
  RunOutcome outcome = RunOutcome::Completed;
  const LoopClock clock;
  for (auto _ : state) {
    outcome = engine.Run(request, params, stock);
    benchmark::DoNotOptimize(outcome);
    benchmark::DoNotOptimize(engine.Rows().data());
  }
  const double seconds = clock.SecondsPerIteration(state);
  if (outcome != RunOutcome::Completed) {
    state.SkipWithError("the run did not complete");
    return;
  }
  state.counters["records"] = static_cast<double>(master.records.size());
  state.counters["plans"] = static_cast<double>(plans);
  state.counters["rows"] = static_cast<double>(engine.Rows().size());
  ReportRatio(state, "allocation run / grade pass, " + std::to_string(count) + " records",
              Key("allocation run", count), seconds, Key("grade pass", count),
              count == kRunBarRecords ? kRunBar : 0.0);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(17'500)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
  benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

// The baseline is registered first so that it has run when the run reports its ratio.
BENCHMARK(BM_GradePass)->Apply(Sizes);
BENCHMARK(BM_AllocationRun)->Apply(Sizes);

}  // namespace
}  // namespace vantrel::bench
