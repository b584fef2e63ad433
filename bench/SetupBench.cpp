// The handheld setup of a large master onto a fresh device root, against
// inserting the same records into SQLite in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/MasterGenerator.h"
#include "bench/Ratios.h"
#include "device/DeviceFormat.h"
#include "engine/MaterialRecord.h"
#include "master/setup/HandheldSetup.h"
#include "master/setup/SetupProgress.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"
#include "platform/text/Cp932.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The most a setup may cost against the plain insert.
constexpr double kBar = 2.0;

// A folder for the benchmark's files, removed when the program ends.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("vantrel-bench-setup-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const ScratchFolder& Scratch() {
  static ScratchFolder folder;
  return folder;
}

const std::vector<MaterialRecord>& MasterOf(std::size_t count) {
  static std::map<std::size_t, std::vector<MaterialRecord>> masters;
  std::vector<MaterialRecord>& master = masters[count];
  if (master.empty()) master = GenerateMaster(count);
  return master;
}

std::string Key(const char* name, std::size_t count) {
  return std::string(name) + "/" + std::to_string(count);
}

void Remove(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

// A material record as the device stores it, converted beforehand: the least
// an insert of the same data has to do.
struct Row {
  std::u16string grade;
  std::u16string code;
  std::vector<std::uint32_t> numbers;  // shape, width, thickness, the two keys
};

std::vector<Row> RowsOf(const std::vector<MaterialRecord>& master) {
  std::vector<Row> rows;
  rows.reserve(master.size());
  for (const MaterialRecord& record : master) {
    Row row{text::Cp932ToUtf16Lossy(record.grade), {}, {}};
    for (const store::Property& property : device::MaterialProperties(record)) {
      if (property.tag == store::MakeTag(0, store::kTypeText)) {
        row.code = property.text;
      } else {
        row.numbers.push_back(property.number);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The measured parts of a benchmark's iterations: wall-clock time, and the
// processor time of this thread (the figure that other programs on a busy
// machine disturb least; SQLite does all its work on the calling thread).
struct Seconds {
  double wall = 0.0;
  double cpu = 0.0;
};

// Runs `work` as the measured part of one iteration, adding its time to
// `seconds`; returns what `work` returns.
template <typename Work>
bool Measure(benchmark::State& state, Seconds& seconds, Work work) {
  const ThreadCpuClock cpu;
  const Clock::time_point start = Clock::now();
  const bool ok = work();
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  state.SetIterationTime(elapsed.count());
  seconds.wall += elapsed.count();
  seconds.cpu += cpu.Seconds();
  return ok;
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Baseline: one table, one prepared insert, one transaction, in the journal
// mode and synchronous level the device store uses.
bool InsertInOneTransaction(const std::filesystem::path& file, const std::vector<Row>& rows) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
            Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") &&
            Exec(db,
                 "CREATE TABLE material(grade TEXT, code TEXT, shape INTEGER, width INTEGER, "
                 "thickness INTEGER, width_key INTEGER, thickness_key INTEGER);"
                 "BEGIN;");
  sqlite3_stmt* insert = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO material VALUES(?,?,?,?,?,?,?)", -1, &insert,
                                nullptr) == SQLITE_OK;
  for (std::size_t i = 0; ok && i < rows.size(); ++i) {
    const Row& row = rows[i];
    sqlite3_bind_text16(insert, 1, row.grade.data(), static_cast<int>(row.grade.size() * 2),
                        SQLITE_STATIC);
    sqlite3_bind_text16(insert, 2, row.code.data(), static_cast<int>(row.code.size() * 2),
                        SQLITE_STATIC);
    for (std::size_t n = 0; n < row.numbers.size(); ++n)
      sqlite3_bind_int64(insert, static_cast<int>(n) + 3, row.numbers[n]);
    ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
  }
  sqlite3_finalize(insert);
  ok = ok && Exec(db, "COMMIT;");
  return sqlite3_close(db) == SQLITE_OK && ok;
}

void BM_SqliteInsert(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  const std::vector<Row> rows = RowsOf(MasterOf(count));
  const std::filesystem::path file = Scratch().Path() / "baseline.db";
  Seconds seconds;
  for (auto _ : state) {
    Remove(file);
    Remove(file.string() + "-wal");
    Remove(file.string() + "-shm");
    if (!Measure(state, seconds, [&] { return InsertInOneTransaction(file, rows); })) {
      state.SkipWithError("the SQLite insert failed");
      return;
    }
  }
  const auto iterations = static_cast<double>(state.iterations());
  RecordSeconds(Key("SQLite insert", count), state.iterations(), seconds.wall / iterations);
  RecordSeconds(Key("SQLite insert CPU", count), state.iterations(), seconds.cpu / iterations);
}

bool SetUp(const std::filesystem::path& root, const std::vector<MaterialRecord>& master) {
  link::LinkOptions options;
  options.root = root;
  const std::unique_ptr<link::DeviceLink> device = link::MakeDirectoryLink(options);
  SetupControls controls;
  ProgressLines progress;
  return RunSetup(*device, {master, {}, {}}, controls, progress);
}

// The setup without options onto a device root: connect, delete and create
// the databases, write every record, disconnect. The root is fresh, or
// (`again`) holds the databases of the same master from a setup before, which
// this one deletes and replaces in the same transaction.
void SetupDevice(benchmark::State& state, bool again) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  const std::vector<MaterialRecord>& master = MasterOf(count);
  const std::filesystem::path root = Scratch().Path() / "device";
  Seconds seconds;
  for (auto _ : state) {
    Remove(root);
    std::string error;
    if (!link::InitializeDeviceRoot(root, link::kProcessorArm, &error)) {
      state.SkipWithError(("cannot make the device root: " + error).c_str());
      return;
    }
    if (again && !SetUp(root, master)) {
      state.SkipWithError("the first setup failed");
      return;
    }
    if (!Measure(state, seconds, [&] { return SetUp(root, master); })) {
      state.SkipWithError("the setup failed");
      return;
    }
  }
  state.counters["records"] = static_cast<double>(count);
  const std::string name = again ? "Setup again" : "Setup";
  const std::string label = name + " / SQLite insert, " + std::to_string(count) + " records";
  const auto iterations = static_cast<double>(state.iterations());
  // The counter "x_baseline" keeps the wall-clock ratio, reported last.
  ReportRatio(state, label + ", processor time", Key((name + " CPU").c_str(), count),
              seconds.cpu / iterations, Key("SQLite insert CPU", count), kBar);
  ReportRatio(state, label, Key(name.c_str(), count), seconds.wall / iterations,
              Key("SQLite insert", count), kBar);
}

void BM_SetupDevice(benchmark::State& state) { SetupDevice(state, false); }
void BM_SetupDeviceAgain(benchmark::State& state) { SetupDevice(state, true); }

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime();
  benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

// The baseline is registered first so that it has run when the setup reports its ratio.
BENCHMARK(BM_SqliteInsert)->Apply(Sizes);
BENCHMARK(BM_SetupDevice)->Apply(Sizes);
BENCHMARK(BM_SetupDeviceAgain)->Apply(Sizes);

}  // namespace
}  // namespace vantrel::bench
