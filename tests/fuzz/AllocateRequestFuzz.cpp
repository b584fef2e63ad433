// Feeds arbitrary bytes to the web handheld's allocation call as its request
// body, over a stock that only records what it is asked, and checks what the
// server relies on: every body gets a JSON answer, a refused one a 400 with
// an error, and a request reaches the stock only when it passes the
// handheld's checks for the parameters it runs with.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "cli/HandheldApi.h"
#include "cli/ServedStock.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "platform/text/Cp932.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

class RecordingStock : public vantrel::cli::ServedStock {
 public:
  std::optional<std::vector<std::string>> GradeNames() override { return std::nullopt; }
  std::optional<vantrel::cli::ServedRun> Run(const vantrel::CutRequest& request,
                                             const vantrel::AllocationParams& params) override {
    ran = true;
    const vantrel::DimensionBounds bounds = vantrel::ComputeDimensionBounds(params);
    Check(!request.grade.empty(), "a grade is chosen");
    Check(vantrel::text::Utf8ToUtf16(request.grade).has_value(), "the grade is UTF-8");
    for (const float dimension : {request.thickness, request.width, request.productLength}) {
      Check(dimension >= bounds.lower && dimension <= bounds.upper, "a dimension in bounds");
    }
    Check(request.machiningAllowance >= -99.9f && request.machiningAllowance <= 99.9f,
          "an allowance in range");
    Check(request.quantity >= 1 && request.quantity <= 999, "a quantity in range");
    Check((request.rotation == 0 || request.rotation == 1) &&
              (request.equalDivision == 0 || request.equalDivision == 1),
          "choices 0 or 1");
    return vantrel::cli::ServedRun{
        vantrel::RunOutcome::Completed, R"({"outcome":"completed","rows":[]})", "[]", {}};
  }
  std::optional<std::vector<vantrel::cli::FoundRecord>> FindProduct(std::string_view) override {
    return std::nullopt;
  }
  vantrel::device::DeviceSettings Settings() override { return {}; }
  std::optional<std::chrono::system_clock::time_point> WrittenAt() override { return {}; }
  const char* Kind() const override { return "device"; }

  bool ran = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  RecordingStock stock;
  vantrel::cli::HandheldApi api(stock);
  const vantrel::cli::ApiAnswer answer = api.Allocate(body);
  const nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
  Check(!json.is_discarded() && json.is_object(), "the answer is a JSON object");
  if (answer.status == 400) {
    Check(json.contains("error") && !stock.ran, "a refused body runs nothing");
    return 0;
  }
  Check(answer.status == 200, "200 or 400");
  Check(json["refusals"].empty() == stock.ran, "a request runs unless its fields are refused");
  Check(json["result"].is_null() != stock.ran, "a result only for a run");
  return 0;
}
