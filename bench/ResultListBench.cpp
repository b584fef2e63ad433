// Opening the allocation result list over many rows, against opening it over
// a hundred: the list formats only the rows in view, so the two should cost
// about the same.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <string>
#include <vector>

#include "bench/CountingMessages.h"
#include "bench/Ratios.h"
#include "desktop/AllocationResultDlg.h"
#include "framework/ReportList.h"

namespace vantrel::bench {
namespace {

using namespace vantrel::desktop;

constexpr std::size_t kBaselineRows = 100;

// Rows as a run leaves them: every code different, a plate in every posture.
std::vector<AllocationResult> ResultRowsOf(std::size_t count) {
  std::vector<AllocationResult> rows(count);
  for (std::size_t i = 0; i < count; ++i) {
    AllocationResult& row = rows[i];
    row.productCode = "P-SS400-" + std::to_string(i);
    row.materialText = "SS400 \x94\xc2 20.0x130.0";  // "板" in CP932
    row.lengthText = "200.0/401.9";
    row.posture = static_cast<int>(i % 6);
    row.methodText = "1\x83\x4a\x83\x62\x83\x67";  // "1カット"
    row.cutLength = 200.0f;
    row.errorH = 0.3f;
    row.cutCount = 4;
    row.cutArea = 134.77f + static_cast<float>(i);
  }
  return rows;
}

std::string Key(std::size_t rows) { return "result list/" + std::to_string(rows); }

// The result list as the allocation command opens it: built, laid out at the
// saved place, shown and painted once, then closed.
void BM_OpenResultList(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<AllocationResult> rows = ResultRowsOf(count);
  CountingMessages messages;
  int shownRows = 0;
  const LoopClock clock;
  for (auto _ : state) {
    CAllocationResultDlg dialog(rows, messages);
    dialog.rect = {40, 40, 1000, 420};
    if (!dialog.Create()) return state.SkipWithError("the dialog could not be built");
    const QPixmap painted = dialog.grab();
    shownRows = dialog.List()->RowCount();
    dialog.Command(2);
    benchmark::DoNotOptimize(painted.cacheKey());
  }
  const double seconds = clock.SecondsPerIteration(state);
  if (shownRows != static_cast<int>(count) || messages.shown != 0)
    return state.SkipWithError("the list does not show every row, or a box was shown");
  if (count == kBaselineRows) {
    RecordSeconds(Key(count), state.iterations(), seconds);
    return;
  }
  ReportRatio(state,
              "result list / " + std::to_string(kBaselineRows) + " rows, " + std::to_string(count) +
                  " rows",
              Key(count), seconds, Key(kBaselineRows));
}

// The baseline first, so that it has run when the other reports its ratio.
BENCHMARK(BM_OpenResultList)
    ->Arg(kBaselineRows)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vantrel::bench
