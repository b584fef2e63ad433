// The web handheld under load: 50 browsers' worth of clients on the loopback,
// each sending allocation requests to `vantrel-cli serve`'s server over a
// device set up from a million-record master, against the engine alone
// running the same requests on the same cores, in the same program.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation/DeviceAllocation.h"
#include "bench/BenchDevice.h"
#include "bench/MasterGenerator.h"
#include "bench/Ratios.h"
#include "cli/HandheldApi.h"
#include "cli/HandheldServer.h"
#include "cli/ResultFormat.h"
#include "cli/ServedStock.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/EngineHost.h"
#include "platform/link/DeviceRoot.h"
#include "platform/store/ObjectStore.h"
#include "platform/text/Cp932.h"

namespace vantrel::bench {
namespace {

constexpr std::size_t kMasterRecords = 1'000'000;
constexpr int kClients = 50;
constexpr int kRequestsPerClient = 10;
// The served rate must be at least half the engine's: at most twice its time.
constexpr double kServeBar = 2.0;

class IgnoredMessages : public MessageSink {
 public:
  void Show(MessageIcon, std::string_view) override {}
};

// A device root set up from the whole generated master (made once, removed
// when the program ends).
class DeviceFixture {
 public:
  DeviceFixture() : device_("vantrel-bench-serve", GenerateMaster(kMasterRecords)) {}
  const std::filesystem::path& Root() const { return device_.Root(); }
  const std::string& Error() const { return device_.Error(); }

 private:
  BenchDevice device_;
};

const DeviceFixture& Fixture() {
  static const DeviceFixture fixture;
  return fixture;
}

// The request of the allocation benchmarks (every plan there is), in the
// first generated grade, as the web handheld names it (UTF-8).
CutRequest Request() {
  CutRequest request;
  request.grade = text::Cp932ToUtf8Lossy(GeneratedGrades().front());
  request.thickness = 40.0f;
  request.width = 60.0f;
  request.productLength = 100.0f;
  request.quantity = 6;
  return request;
}

std::string RequestBody() {
  return R"({"grade":")" + Request().grade +
         R"(","thickness":"40","width":"60","length":"100","quantity":"6"})";
}

unsigned Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

std::unique_ptr<store::ObjectStore> OpenStore() {
  store::StoreOptions options;
  options.createIfMissing = false;
  options.readOnly = true;
  return store::OpenObjectStore(link::DeviceStoreFile(Fixture().Root()), options);
}

// The answer every served request must give: the engine's own rows.
const std::string& ExpectedResult() {
  static const std::string expected = [] {
    const std::unique_ptr<store::ObjectStore> store = OpenStore();
    IgnoredMessages messages;
    DeviceAllocation allocation(messages, GradeEncoding::Utf8);
    const RunOutcome outcome = allocation.Run(Request(), AllocationParams(), *store);
    return cli::ResultJson(outcome, allocation.Rows(), cli::RowEncoding::Utf8);
  }();
  return expected;
}

// Baseline: the same number of runs as the clients send, over as many threads
// as there are cores, each with its store opened once.
void BM_EngineOnAllCores(benchmark::State& state) {
  if (!Fixture().Error().empty()) {
    state.SkipWithError(Fixture().Error().c_str());
    return;
  }
  const unsigned cores = Cores();
  const LoopClock clock;
  for (auto _ : state) {
    std::atomic<int> left = kClients * kRequestsPerClient;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < cores; ++i) {
      threads.emplace_back([&] {
        const std::unique_ptr<store::ObjectStore> store = OpenStore();
        IgnoredMessages messages;
        DeviceAllocation allocation(messages, GradeEncoding::Utf8);
        const CutRequest request = Request();
        const AllocationParams params;
        while (left.fetch_sub(1) > 0) {
          allocation.Run(request, params, *store);
          benchmark::DoNotOptimize(allocation.Rows().data());
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  RecordSeconds("engine on all cores", state.iterations(), clock.SecondsPerIteration(state));
  state.counters["cores"] = cores;
}

// 50 clients, each sending its requests one after another on its own
// connections; every answer is checked against the engine's rows.
void BM_ServeFiftyClients(benchmark::State& state) {
  if (!Fixture().Error().empty()) {
    state.SkipWithError(Fixture().Error().c_str());
    return;
  }
  const std::unique_ptr<cli::ServedStock> stock = cli::ServeDeviceRoot(Fixture().Root());
  cli::HandheldApi api(*stock);
  cli::ServerOptions options;
  options.port = 0;
  options.threads = Cores();
  cli::HandheldServer server(api, options);
  std::string error;
  if (!server.Bind(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::thread serving([&] { server.Serve(); });
  const std::string body = RequestBody();
  const std::string expected = R"({"result":)" + ExpectedResult() + R"(,"refusals":)";
  std::vector<double> latencies;
  std::mutex latenciesMutex;
  std::atomic<int> wrong = 0;

  const LoopClock clock;
  for (auto _ : state) {
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&] {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_read_timeout(60);
        std::vector<double> mine;
        for (int r = 0; r < kRequestsPerClient; ++r) {
          const auto start = std::chrono::steady_clock::now();
          const httplib::Result answer = client.Post("/api/v1/allocate", body, "application/json");
          mine.push_back(
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
          if (!answer || answer->status != 200 || !answer->body.starts_with(expected)) ++wrong;
        }
        std::lock_guard lock(latenciesMutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
      });
    }
    for (std::thread& client : clients) client.join();
  }
  const double seconds = clock.SecondsPerIteration(state);
  server.Stop();
  serving.join();
  if (wrong > 0) {
    state.SkipWithError((std::to_string(wrong.load()) + " answers were wrong").c_str());
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  const double median = latencies[latencies.size() / 2];
  const double p99 = latencies[latencies.size() * 99 / 100];
  state.counters["p50_ms"] = median * 1000;
  state.counters["p99_ms"] = p99 * 1000;
  state.counters["p99_over_p50"] = p99 / median;
  state.counters["allocations_per_s"] = kClients * kRequestsPerClient / seconds;
  ReportRatio(state, "50 clients served / engine on all cores", "served", seconds,
              "engine on all cores", kServeBar);
}

void Settings(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true)
      ->UseRealTime();
}

// The baseline first, so that it has run when the served run reports its ratio.
BENCHMARK(BM_EngineOnAllCores)->Apply(Settings);
BENCHMARK(BM_ServeFiftyClients)->Apply(Settings);

}  // namespace
}  // namespace vantrel::bench
