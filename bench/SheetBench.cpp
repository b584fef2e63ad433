// Writing the cut instruction sheets of a batch as one PDF, against painting
// the same pages into images: the PDF should cost at most three times as much.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <optional>
#include <string>
#include <vector>

#include "allocation/CutSheet.h"
#include "bench/Ratios.h"
#include "print/DrawingPainter.h"
#include "print/OffscreenGui.h"
#include "print/SheetPdf.h"

namespace vantrel::bench {
namespace {

constexpr int kPages = 1000;
// A print preview's resolution: what a screen shows of an A4 page.
constexpr double kImageDotsPerMillimetre = 150 / 25.4;

// Pages as a batch gives them: every code different, the nine methods in turn.
std::vector<PlacedDrawing> BatchPages() {
  std::vector<PlacedDrawing> pages;
  CutSheetInput input;
  input.request.grade = "SS400";
  input.request.thickness = 20;
  input.request.width = 50;
  input.request.productLength = 200;
  input.request.quantity = 6;
  input.printedAt = "2027/01/01 09:30";
  for (int i = 0; i < kPages; ++i) {
    AllocationResult& row = input.row;
    row.productCode = "P-SS400-" + std::to_string(100000 + i);
    row.materialText = "SS400 板 20.0x130.0";
    row.lengthText = "200.0/605.7";
    row.posture = i % 6;
    row.method = static_cast<CuttingMethod>(1 + i % 9);
    row.divisions = row.method == CuttingMethod::SingleCut ? 1 : 1 + i % 3;
    row.methodText = "幅2C幅3等分";
    row.cutLength = 200;
    row.remnantSize = 20;
    row.errorH = 0.3f;
    row.errorW = 1.5f;
    input.order = "orders.csv:" + std::to_string(i + 2);
    pages.push_back(CutSheetPage(input));
  }
  return pages;
}

const std::vector<PlacedDrawing>& Pages() {
  static const std::vector<PlacedDrawing> pages = BatchPages();
  return pages;
}

constexpr const char* kImagesKey = "sheet images";

// Every page painted into one reused A4 image, as a preview paints them.
void BM_SheetImages(benchmark::State& state) {
  const std::vector<PlacedDrawing>& pages = Pages();
  QImage image(static_cast<int>(kSheetWidth * kImageDotsPerMillimetre),
               static_cast<int>(kSheetHeight * kImageDotsPerMillimetre), QImage::Format_RGB32);
  const LoopClock clock;
  for (auto _ : state) {
    for (const PlacedDrawing& page : pages) {
      image.fill(Qt::white);
      QPainter painter(&image);
      PaintDrawing(painter, page, kImageDotsPerMillimetre);
    }
    benchmark::DoNotOptimize(image.constBits());
  }
  RecordSeconds(kImagesKey, state.iterations(), clock.SecondsPerIteration(state));
}

// The same pages as one PDF with its font embedded, as --sheet writes it.
void BM_SheetPdf(benchmark::State& state) {
  const std::vector<PlacedDrawing>& pages = Pages();
  std::size_t bytes = 0;
  const LoopClock clock;
  for (auto _ : state) {
    const std::optional<std::string> pdf = SheetPdf(pages, "切断指示書");
    if (!pdf) return state.SkipWithError("the PDF could not be painted");
    bytes = pdf->size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  ReportRatio(state, "sheet PDF / images, " + std::to_string(kPages) + " pages", "sheet PDF",
              clock.SecondsPerIteration(state), kImagesKey, 3.0);
}

// The baseline first, so that it has run when the PDF reports its ratio.
BENCHMARK(BM_SheetImages)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SheetPdf)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
  const vantrel::OffscreenGui gui;
  return vantrel::bench::RunBenchmarksWithRatios(argc, argv);
}
