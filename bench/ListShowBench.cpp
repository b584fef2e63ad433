// Opening a large master and showing it in the material list, against reading
// the file's bytes alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QPixmap>
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "bench/CountingMessages.h"
#include "bench/MasterGenerator.h"
#include "bench/Ratios.h"
#include "desktop/ListFont.h"
#include "desktop/MaterialRows.h"
#include "framework/ReportList.h"
#include "master/document/SteelGradeList.h"
#include "master/document/VantrelDoc.h"
#include "master/file/ClipboardText.h"
#include "master/file/MasterCsv.h"
#include "platform/file/FileIO.h"
#include "platform/message/MessageService.h"
#include "platform/text/Cp932.h"

namespace vantrel::bench {
namespace {

using namespace vantrel::desktop;

// A generated master in a file, and a grade file that already knows its grades,
// so that opening it writes nothing.
class OpenFixture {
 public:
  explicit OpenFixture(std::size_t lines) : lines_(lines) {
    folder_ = std::filesystem::temp_directory_path() /
              ("vantrel-list-bench-" + std::to_string(::getpid()) + "-" + std::to_string(lines));
    std::filesystem::create_directories(folder_);
    ok_ = file::WriteFileAtomically(Master(), WriteMasterCsv(GenerateMaster(lines)));
    std::string grades;
    for (std::string_view grade : GeneratedGrades()) grades += SteelGradeList::Entry(grade);
    ok_ = ok_ && file::WriteFileAtomically(Grades(), grades);
  }
  ~OpenFixture() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  OpenFixture(const OpenFixture&) = delete;
  OpenFixture& operator=(const OpenFixture&) = delete;

  std::filesystem::path Master() const { return folder_ / "master.csv"; }
  std::filesystem::path Grades() const { return folder_ / "jis_koushu.dat"; }
  std::size_t Lines() const { return lines_; }
  bool Ok() const { return ok_; }

 private:
  std::size_t lines_;
  std::filesystem::path folder_;
  bool ok_ = false;
};

const OpenFixture& FixtureOf(std::size_t lines) {
  static std::map<std::size_t, std::unique_ptr<OpenFixture>> fixtures;
  auto& fixture = fixtures[lines];
  if (!fixture) fixture = std::make_unique<OpenFixture>(lines);
  return *fixture;
}

// An empty material list of the main window's size over `source`.
void SetUpList(ui::CReportList& list, ui::ReportRowSource& source) {
  for (int column = 0; column < MaterialRows::ColumnCount; ++column)
    list.InsertColumn(
        column, MaterialRows::ColumnLayout(column, kDefaultListColumnWidths[std::size_t(column)]));
  list.setFont(FontFromDescription(FontDescription::ListDefault()));
  list.SetSource(&source);
  list.resize(494, 400);
}

// A fresh document shown in an empty list of the main window's size.
struct ShownDocument {
  ShownDocument(MessageService& messages, const OpenFixture& fixture)
      : document(messages, DocumentSettings{}, fixture.Grades()), source(document, list) {
    SetUpList(list, source);
    document.SetObserver(&source);
  }
  CVantrelDoc document;
  ui::CReportList list;
  MaterialRows source;
};

std::string Key(std::string_view name, std::size_t lines) {
  return std::string(name) + "/" + std::to_string(lines);
}

// Baseline: the master file's bytes into memory.
void BM_MasterFileBytes(benchmark::State& state) {
  const OpenFixture& fixture = FixtureOf(static_cast<std::size_t>(state.range(0)));
  if (!fixture.Ok()) return state.SkipWithError("cannot write the master file");
  const LoopClock clock;
  for (auto _ : state) {
    std::optional<std::string> bytes = file::ReadFile(fixture.Master());
    if (!bytes) return state.SkipWithError("cannot read the master file");
    benchmark::DoNotOptimize(bytes->data());
  }
  RecordSeconds(Key("master file bytes", fixture.Lines()), state.iterations(),
                clock.SecondsPerIteration(state));
}

// Baseline of opening: the master's text, already in memory, parsed into
// records and grades, the least the document must do with it.
void BM_ParseMasterText(benchmark::State& state) {
  const OpenFixture& fixture = FixtureOf(static_cast<std::size_t>(state.range(0)));
  if (!fixture.Ok()) return state.SkipWithError("cannot write the master file");
  const std::optional<std::string> bytes = file::ReadFile(fixture.Master());
  if (!bytes) return state.SkipWithError("cannot read the master file");
  const LoopClock clock;
  for (auto _ : state) {
    MasterReadResult master = ReadMasterCsv(*bytes);
    benchmark::DoNotOptimize(master.records.data());
  }
  RecordSeconds(Key("parse", fixture.Lines()), state.iterations(),
                clock.SecondsPerIteration(state));
}

// The document's part of File > Open alone: the file read and parsed into records.
void BM_OpenMaster(benchmark::State& state) {
  const OpenFixture& fixture = FixtureOf(static_cast<std::size_t>(state.range(0)));
  if (!fixture.Ok()) return state.SkipWithError("cannot write the master file");
  CountingMessages messages;
  std::size_t records = 0;
  const LoopClock clock;
  for (auto _ : state) {
    CVantrelDoc document(messages, DocumentSettings{}, fixture.Grades());
    if (!document.Load(fixture.Master())) return state.SkipWithError("cannot open the master");
    records = document.RecordCount();
    benchmark::DoNotOptimize(document.Records().data());
  }
  const double seconds = clock.SecondsPerIteration(state);
  if (records != fixture.Lines() || messages.shown != 0)
    return state.SkipWithError("the document does not hold every record, or a box was shown");
  ReportRatio(state, "open / file bytes, " + std::to_string(fixture.Lines()) + " lines",
              Key("open", fixture.Lines()), seconds, Key("master file bytes", fixture.Lines()));
}

// File > Open as the program does it, into a fresh document and an empty
// list of the main window's size: the file read and parsed, the list told of
// the new rows, and the list's first paint.
void BM_OpenAndShowMaster(benchmark::State& state) {
  const OpenFixture& fixture = FixtureOf(static_cast<std::size_t>(state.range(0)));
  if (!fixture.Ok()) return state.SkipWithError("cannot write the master file");
  CountingMessages messages;
  int rows = 0;
  const LoopClock clock;
  for (auto _ : state) {
    ShownDocument shown(messages, fixture);
    CVantrelDoc& document = shown.document;
    ui::CReportList& list = shown.list;
    if (!document.Load(fixture.Master())) return state.SkipWithError("cannot open the master");
    const QPixmap painted = list.grab();
    rows = list.RowCount();
    benchmark::DoNotOptimize(painted.cacheKey());
  }
  const double seconds = clock.SecondsPerIteration(state);
  if (rows != static_cast<int>(fixture.Lines()) || messages.shown != 0)
    return state.SkipWithError("the list does not show every record, or a box was shown");
  state.counters["rows"] = rows;
  ReportRatio(state, "open and show / file bytes, " + std::to_string(fixture.Lines()) + " lines",
              Key("open and show", fixture.Lines()), seconds,
              Key("master file bytes", fixture.Lines()));
  ReportRatio(state, "open and show / parse, " + std::to_string(fixture.Lines()) + " lines",
              Key("open and show, against the parse", fixture.Lines()), seconds,
              Key("parse", fixture.Lines()), 1.2);
}

// The list's part of showing a master: a list of the main window's size over
// N rows of fixed texts, (0) made and freed with no rows, (1) told of N rows,
// (2) told of N rows and painted once. The rows' own cost is (1) and (2)
// against (0) of the same N.
class FixedRows : public ui::ReportRowSource {
 public:
  int RowCount() const override { return rows; }
  QString Text(int row, int column) const override {
    return column == 0 ? QString::number(row) : QStringLiteral("SS400");
  }
  int rows = 0;
};

void BM_ListParts(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int part = static_cast<int>(state.range(1));
  for (auto _ : state) {
    FixedRows source;
    ui::CReportList list;
    SetUpList(list, source);
    if (part >= 1) {
      source.rows = rows;
      list.ResetRows();
    }
    if (part >= 2) benchmark::DoNotOptimize(list.grab().cacheKey());
  }
}
BENCHMARK(BM_ListParts)
    ->ArgsProduct({{17'500, 100'000, 1'000'000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7);

// Edit > Paste of the same rows as the master file into an empty list: the
// clipboard's text taken, converted to CP932 and read, the block inserted with
// one notification to the list, and the list's first paint.
void BM_PasteAndShow(benchmark::State& state) {
  const OpenFixture& fixture = FixtureOf(static_cast<std::size_t>(state.range(0)));
  if (!fixture.Ok()) return state.SkipWithError("cannot write the master file");
  const std::vector<MaterialRecord> master = GenerateMaster(fixture.Lines());
  std::vector<std::size_t> all(master.size());
  std::iota(all.begin(), all.end(), std::size_t{0});
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(text::Cp932ToUtf8Lossy(RecordsToClipboardText(master, all))));
  CountingMessages messages;
  int rows = 0;
  const LoopClock clock;
  for (auto _ : state) {
    ShownDocument shown(messages, fixture);
    CVantrelDoc& document = shown.document;
    ui::CReportList& list = shown.list;
    const std::optional<std::string> cp932 =
        text::Utf8ToCp932(QGuiApplication::clipboard()->text().toStdString());
    if (!cp932) return state.SkipWithError("the clipboard text is not CP932");
    const PastedRecords pasted = ParseClipboardText(*cp932);
    if (document.InsertRecords(document.RecordCount(), pasted.records).status != EditStatus::Done)
      return state.SkipWithError("the paste failed");
    const QPixmap painted = list.grab();
    rows = list.RowCount();
    benchmark::DoNotOptimize(painted.cacheKey());
  }
  const double seconds = clock.SecondsPerIteration(state);
  if (rows != static_cast<int>(fixture.Lines()) || messages.shown != 0)
    return state.SkipWithError("the list does not show every pasted row, or a box was shown");
  ReportRatio(
      state, "paste and show / open and show, " + std::to_string(fixture.Lines()) + " lines",
      Key("paste and show", fixture.Lines()), seconds, Key("open and show", fixture.Lines()));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(17'500)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
  benchmark->Repetitions(5)->ReportAggregatesOnly(true);
  // This machine is bimodal from one run to the next: the minimum shows the
  // fast mode when the median lands in the slow one.
  benchmark->ComputeStatistics(
      "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The baseline first, so that it has run when the other reports its ratio.
BENCHMARK(BM_MasterFileBytes)->Apply(Sizes);
BENCHMARK(BM_ParseMasterText)->Apply(Sizes);
BENCHMARK(BM_OpenMaster)->Apply(Sizes);
BENCHMARK(BM_OpenAndShowMaster)->Apply(Sizes);
BENCHMARK(BM_PasteAndShow)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vantrel::desktop::InstallFontSubstitutes();
  return vantrel::bench::RunBenchmarksWithRatios(argc, argv);
}
