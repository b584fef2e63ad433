// Editing a large master through the document: a paste of a block as large as
// the master into its middle and its undo, and a cut of every other row and its
// undo, against the least a paste must do: inserting and erasing the same block
// in a plain array.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bench/MasterGenerator.h"
#include "bench/Ratios.h"
#include "master/document/VantrelDoc.h"
#include "platform/message/MessageService.h"

namespace vantrel::bench {
namespace {

class SilentMessages : public MessageService {
 public:
  MessageAnswer Show(const MessageBoxRequest&) override { return MessageAnswer::Ok; }
  void Beep() override {}
};

std::string Key(std::string_view name, std::size_t records) {
  return std::string(name) + "/" + std::to_string(records);
}

// A document holding a generated master of `records` records.
struct EditFixture {
  explicit EditFixture(std::size_t records)
      : master(GenerateMaster(records)), doc(messages, DocumentSettings{}, "/dev/null") {
    ok = doc.InsertRecords(0, master).status == EditStatus::Done;
  }
  std::vector<MaterialRecord> master;
  SilentMessages messages;
  CVantrelDoc doc;
  bool ok = false;
};

// Baseline: the block inserted into the middle of a plain array and erased again.
void BM_ArrayInsertBlock(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  std::vector<MaterialRecord> records = GenerateMaster(size);
  const std::vector<MaterialRecord> block = records;
  const auto middle = static_cast<std::ptrdiff_t>(size / 2);
  const LoopClock clock;
  for (auto _ : state) {
    records.insert(records.begin() + middle, block.begin(), block.end());
    benchmark::DoNotOptimize(records.data());
    records.erase(records.begin() + middle, records.begin() + middle + std::ptrdiff_t(size));
  }
  RecordSeconds(Key("array insert", size), state.iterations(), clock.SecondsPerIteration(state));
}

void BM_PasteAndUndo(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  EditFixture f(size);
  if (!f.ok) return state.SkipWithError("cannot fill the document");
  const LoopClock clock;
  for (auto _ : state) {
    if (f.doc.InsertRecords(size / 2, f.master).status != EditStatus::Done ||
        f.doc.Undo().status != EditStatus::Done)
      return state.SkipWithError("the paste or its undo failed");
  }
  ReportRatio(state, "paste and undo / array insert, " + std::to_string(size) + " records",
              Key("paste and undo", size), clock.SecondsPerIteration(state),
              Key("array insert", size));
}

void BM_CutEveryOtherRowAndUndo(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  EditFixture f(size);
  if (!f.ok) return state.SkipWithError("cannot fill the document");
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < size; row += 2) rows.push_back(row);
  const LoopClock clock;
  for (auto _ : state) {
    if (f.doc.CutRecords(rows).status != EditStatus::Done ||
        f.doc.Undo().status != EditStatus::Done)
      return state.SkipWithError("the cut or its undo failed");
  }
  ReportRatio(
      state, "cut every other row and undo / array insert, " + std::to_string(size) + " records",
      Key("cut and undo", size), clock.SecondsPerIteration(state), Key("array insert", size));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
  benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

// The baseline is registered first so that it has run when the others report.
BENCHMARK(BM_ArrayInsertBlock)->Apply(Sizes);
BENCHMARK(BM_PasteAndUndo)->Apply(Sizes);
BENCHMARK(BM_CutEveryOtherRowAndUndo)->Apply(Sizes);

}  // namespace
}  // namespace vantrel::bench
