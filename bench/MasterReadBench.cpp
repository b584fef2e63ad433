// Parsing a large master text against reading the same bytes from a file.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "bench/MasterGenerator.h"
#include "bench/Ratios.h"
#include "master/file/MasterCsv.h"
#include "master/file/MasterEncoding.h"
#include "master/file/MasterFileRead.h"
#include "platform/file/FileIO.h"
#include "platform/text/Cp932.h"

namespace vantrel::bench {
namespace {

// A generated master's file text, also written to a temporary file that is
// removed when the program ends.
class MasterFile {
 public:
  explicit MasterFile(std::size_t lines)
      : lines_(lines),
        text_(WriteMasterCsv(GenerateMaster(lines))),
        path_(std::filesystem::temp_directory_path() /
              ("vantrel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(lines) +
               ".csv")) {
    written_ = file::WriteFileAtomically(path_, text_, &error_);
  }
  ~MasterFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  MasterFile(const MasterFile&) = delete;
  MasterFile& operator=(const MasterFile&) = delete;

  std::size_t Lines() const { return lines_; }
  const std::string& Text() const { return text_; }
  const std::filesystem::path& Path() const { return path_; }
  bool Written() const { return written_; }
  const std::string& Error() const { return error_; }

 private:
  std::size_t lines_;
  std::string text_;
  std::filesystem::path path_;
  bool written_ = false;
  std::string error_;
};

const MasterFile& MasterFileOf(std::size_t lines) {
  static std::map<std::size_t, std::unique_ptr<MasterFile>> files;
  std::unique_ptr<MasterFile>& file = files[lines];
  if (!file) file = std::make_unique<MasterFile>(lines);
  return *file;
}

std::string Key(std::string_view name, std::size_t lines) {
  return std::string(name) + "/" + std::to_string(lines);
}

// Baseline: the file's bytes into memory, as opening a master starts.
void BM_ReadFileBytes(benchmark::State& state) {
  const MasterFile& master = MasterFileOf(static_cast<std::size_t>(state.range(0)));
  if (!master.Written()) {
    state.SkipWithError(("cannot write the master file: " + master.Error()).c_str());
    return;
  }
  std::size_t bytes = 0;
  const LoopClock clock;
  for (auto _ : state) {
    std::optional<std::string> text = file::ReadFile(master.Path());
    if (!text) {
      state.SkipWithError("cannot read the master file");
      break;
    }
    bytes = text->size();
    benchmark::DoNotOptimize(text->data());
  }
  RecordSeconds(Key("file bytes", master.Lines()), state.iterations(),
                clock.SecondsPerIteration(state));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes));
}

// Reads `text`, the master's text in some form, with `reader` in every
// iteration, and states its cost against getting the file's bytes.
template <typename Reader>
void MeasureReader(benchmark::State& state, const std::string& name, const MasterFile& master,
                   const std::string& text, Reader reader) {
  std::size_t records = 0;
  const LoopClock clock;
  for (auto _ : state) {
    MasterReadResult result = reader(text);
    records = result.records.size();
    benchmark::DoNotOptimize(result.records.data());
  }
  const double seconds = clock.SecondsPerIteration(state);
  if (records != master.Lines()) {
    state.SkipWithError("the reader did not read every line back");
    return;
  }
  state.counters["records"] = static_cast<double>(records);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  ReportRatio(state, name + " / file bytes, " + std::to_string(master.Lines()) + " lines",
              Key(name, master.Lines()), seconds, Key("file bytes", master.Lines()));
}

// Parsing the text of the whole master into records and its grade list.
void BM_ReadMasterCsv(benchmark::State& state) {
  const MasterFile& master = MasterFileOf(static_cast<std::size_t>(state.range(0)));
  MeasureReader(state, "ReadMasterCsv", master, master.Text(),
                [](std::string_view text) { return ReadMasterCsv(text); });
}

// Reading the file's bytes as the programs do: the encoding checked, then parsed.
void BM_ReadMasterFile(benchmark::State& state) {
  const MasterFile& master = MasterFileOf(static_cast<std::size_t>(state.range(0)));
  MeasureReader(state, "ReadMasterFile", master, master.Text(),
                [](std::string_view text) { return ReadMasterFile(text); });
}

// The same master saved in UTF-8, as a spreadsheet saves it: converted, then parsed.
void BM_ReadMasterFileUtf8(benchmark::State& state) {
  const MasterFile& master = MasterFileOf(static_cast<std::size_t>(state.range(0)));
  MeasureReader(state, "ReadMasterFile UTF-8", master,
                text::Cp932ToUtf8(master.Text()).value_or(""),
                [](std::string_view text) { return ReadMasterFile(text); });
}

// A file of `bytes` bytes, in lines of a short record or in one line, removed
// when the program ends.
class ShapedFile {
 public:
  ShapedFile(std::size_t bytes, bool oneLine)
      : path_(std::filesystem::temp_directory_path() /
              ("vantrel-bench-" + std::to_string(::getpid()) + (oneLine ? "-line" : "-lines") +
               ".csv")) {
    std::string text;
    if (oneLine) {
      text = "P1,SS400,3,20,";
      text.resize(bytes - 2, '1');
      text += "\r\n";
    } else {
      const std::string line = "P1,SS400,3,20,100\r\n";
      while (text.size() + line.size() <= bytes) text += line;
    }
    written_ = file::WriteFileAtomically(path_, text, &error_);
  }
  ~ShapedFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ShapedFile(const ShapedFile&) = delete;
  ShapedFile& operator=(const ShapedFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  bool Written() const { return written_; }
  const std::string& Error() const { return error_; }

 private:
  std::filesystem::path path_;
  bool written_ = false;
  std::string error_;
};

// Reads the file as opening a master does, piece by piece.
double ReadShaped(benchmark::State& state, bool oneLine) {
  const ShapedFile file(static_cast<std::size_t>(state.range(0)), oneLine);
  if (!file.Written()) {
    state.SkipWithError(("cannot write the master file: " + file.Error()).c_str());
    return 0.0;
  }
  const LoopClock clock;
  for (auto _ : state) {
    std::optional<MasterReadResult> result = ReadMasterFileAt(file.Path());
    if (!result) {
      state.SkipWithError("cannot read the master file");
      break;
    }
    benchmark::DoNotOptimize(result->records.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  return clock.SecondsPerIteration(state);
}

// Baseline: a master of short lines.
void BM_PieceReadShortLines(benchmark::State& state) {
  const double seconds = ReadShaped(state, false);
  RecordSeconds(Key("short lines", static_cast<std::size_t>(state.range(0))), state.iterations(),
                seconds);
}

// The same bytes without a line end until the last: each piece adds to the
// part line, which must cost no more than its bytes.
void BM_PieceReadOneLine(benchmark::State& state) {
  const double seconds = ReadShaped(state, true);
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  ReportRatio(state, "one line / short lines, " + std::to_string(bytes >> 20) + " MB",
              Key("one line", bytes), seconds, Key("short lines", bytes), 2.0);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(17'500)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
  benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

// The baseline is registered first so that it has run when the parser reports its ratio.
BENCHMARK(BM_ReadFileBytes)->Apply(Sizes);
BENCHMARK(BM_ReadMasterCsv)->Apply(Sizes);
BENCHMARK(BM_ReadMasterFile)->Apply(Sizes);
BENCHMARK(BM_ReadMasterFileUtf8)->Apply(Sizes);

void LineSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(std::int64_t{100} << 20)->Unit(benchmark::kMillisecond);
  benchmark->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PieceReadShortLines)->Apply(LineSizes);
BENCHMARK(BM_PieceReadOneLine)->Apply(LineSizes);

}  // namespace
}  // namespace vantrel::bench
