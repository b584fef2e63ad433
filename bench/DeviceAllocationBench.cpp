// One allocation run as the handheld makes it, from a grade's database in the
// device's object store, against the same run over the same records held in
// memory as the desktop holds them.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchDevice.h"
#include "bench/MasterGenerator.h"
#include "bench/Ratios.h"
#include "device/StoreMaterialDatabase.h"
#include "engine/AllocationEngine.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/DeviceStock.h"
#include "engine/EngineHost.h"
#include "engine/MaterialRecord.h"
#include "engine/RecordStock.h"
#include "platform/link/DeviceRoot.h"
#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932.h"

namespace vantrel::bench {
namespace {

// A million generated records hold 20,000 of each of their 50 grades.
constexpr std::size_t kMasterRecords = 1'000'000;

// The largest ratio of the device's run to the desktop's that the project accepts.
constexpr double kDeviceBar = 3.0;

// The request of the allocation benchmark: every plan there is (30).
CutRequest Request(std::string grade) {
  CutRequest request;
  request.grade = std::move(grade);
  request.thickness = 40.0f;
  request.width = 60.0f;
  request.productLength = 100.0f;
  request.quantity = 6;
  return request;
}

class IgnoredMessages : public MessageSink {
 public:
  void Show(MessageIcon, std::string_view) override {}
};

// The records of the first generated grade, and a device root set up from them
// (made once, removed when the program ends).
class GradeFixture {
 public:
  GradeFixture() : records_(GradeRecords()), device_("vantrel-bench-device", records_) {}

  const std::vector<MaterialRecord>& Records() const { return records_; }
  const std::filesystem::path& Root() const { return device_.Root(); }
  const std::string& Error() const { return device_.Error(); }

 private:
  static std::vector<MaterialRecord> GradeRecords() {
    const std::string_view grade = GeneratedGrades().front();
    std::vector<MaterialRecord> records;
    for (MaterialRecord& record : GenerateMaster(kMasterRecords))
      if (record.grade.view() == grade) records.push_back(std::move(record));
    return records;
  }

  std::vector<MaterialRecord> records_;
  BenchDevice device_;
};

const GradeFixture& Fixture() {
  static const GradeFixture fixture;
  return fixture;
}

std::string Key(const char* name) {
  return std::string(name) + "/" + std::to_string(Fixture().Records().size());
}

// Runs `request` over `stock` for every iteration; the seconds a run and
// whether the last one completed.
struct TimedRuns {
  double seconds;
  RunOutcome outcome;
};
TimedRuns TimeRuns(benchmark::State& state, AllocationEngine& engine, const CutRequest& request,
                   StockSource& stock) {
  const AllocationParams params;
  RunOutcome outcome = RunOutcome::Completed;
  const LoopClock clock;
  for (auto _ : state) {
    outcome = engine.Run(request, params, stock);
    benchmark::DoNotOptimize(engine.Rows().data());
  }
  return {clock.SecondsPerIteration(state), outcome};
}

// Baseline: the desktop's run over the records in memory (the stock indexed
// once beforehand, as the desktop keeps it).
void BM_DesktopGradeRun(benchmark::State& state) {
  const GradeFixture& fixture = Fixture();
  RecordStock stock(fixture.Records());
  IgnoredMessages messages;
  AllocationEngine engine(EngineWords::InUtf8(), messages);
  const CutRequest request = Request(std::string(GeneratedGrades().front()));
  const auto [seconds, outcome] = TimeRuns(state, engine, request, stock);
  RecordSeconds(Key("desktop run"), state.iterations(), seconds);
  if (outcome != RunOutcome::Completed) state.SkipWithError("the run did not complete");
  state.counters["records"] = static_cast<double>(fixture.Records().size());
  state.counters["rows"] = static_cast<double>(engine.Rows().size());
}

// The handheld's run: the grade's database opened, positioned and read through
// the device stock, with the store opened once beforehand as the program keeps it.
void BM_DeviceGradeRun(benchmark::State& state) {
  const GradeFixture& fixture = Fixture();
  if (!fixture.Error().empty()) {
    state.SkipWithError(fixture.Error().c_str());
    return;
  }
  store::StoreOptions options;
  options.createIfMissing = false;
  std::string error;
  const std::unique_ptr<store::ObjectStore> store =
      store::OpenObjectStore(link::DeviceStoreFile(fixture.Root()), options, &error);
  if (!store) {
    state.SkipWithError(("cannot open the store: " + error).c_str());
    return;
  }
  device::StoreMaterialDatabase database(*store);
  IgnoredMessages messages;
  DeviceStock stock(database, messages);
  AllocationEngine engine(EngineWords::InUtf8(), messages);
  // The device names its databases with UTF-8 grades.
  const CutRequest request = Request(text::Cp932ToUtf8Lossy(GeneratedGrades().front()));
  const auto [seconds, outcome] = TimeRuns(state, engine, request, stock);
  if (outcome != RunOutcome::Completed) {
    state.SkipWithError("the run did not complete");
    return;
  }
  state.counters["records"] = static_cast<double>(fixture.Records().size());
  state.counters["rows"] = static_cast<double>(engine.Rows().size());
  ReportRatio(state,
              "device run / desktop run, a grade of " + std::to_string(fixture.Records().size()) +
                  " records",
              Key("device run"), seconds, Key("desktop run"), kDeviceBar);
}

void Settings(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// The baseline is registered first so that it has run when the device run reports its ratio.
BENCHMARK(BM_DesktopGradeRun)->Apply(Settings);
BENCHMARK(BM_DeviceGradeRun)->Apply(Settings);

}  // namespace
}  // namespace vantrel::bench
