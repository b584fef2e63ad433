/*
 * Turns the web handheld's calls into a status and a JSON text; the stock is the only state the
 * calls share. The read calls lay out what the stock returns. An allocation passes through
 * parsing, parameter overrides, field conversion, the request check and the run, in that order,
 * and ends before the run if anything was refused. A request that cannot be read gets 400, a stock
 * that returns nothing gets 503, and refused input is still a 200 answer.
 */
#include "cli/HandheldApi.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "allocation/ProductInput.h"
#include "allocation/ResultColumns.h"
#include "cli/AllocateBody.h"
#include "cli/GradeOrder.h"
#include "cli/RequestCheck.h"
#include "cli/ServedStock.h"
#include "engine/AllocationParams.h"
#include "exchange/ExchangeRules.h"
#include "platform/text/Utf8.h"

namespace vantrel::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& json) {
  // Texts from a store are UTF-8 already; a broken one shows U+FFFD rather
  // than failing the answer.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A single-precision value as the double its shortest text reads as, so that
// 0.1f is written 0.1.
double Shortest(float value) {
  // JSON has no infinity or NaN, so either is written as 0.0.
  if (!std::isfinite(value)) return 0.0;
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  double shortest = 0.0;
  // Widening 0.1f directly would give 0.10000000149011612; reading its shortest text "0.1" as a
  // double gives 0.1.
  std::from_chars(digits, end, shortest);
  return shortest;
}

Json NumberOf(const ParamInfo& info, double value) {
  // An integer type makes the JSON show 5, where a double would show 5.0.
  if (info.type == ParamType::Integer) return static_cast<std::int64_t>(value);
  return Shortest(static_cast<float>(value));
}

std::string IsoTime(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm utc{};
  // gmtime_r fills the caller's own struct; gmtime's shared one could be overwritten by a call on
  // another thread.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

ApiAnswer ErrorAnswer(int status, std::string_view message) {
  Json json;
  json["error"] = std::string(message);
  return {status, Dump(json)};
}

ApiAnswer HandheldApi::Grades() {
  std::optional<std::vector<std::string>> grades = stock_.GradeNames();
  if (!grades) return ErrorAnswer(503, "the device has not been set up");
  // Sorted on each call, after the check, since a missing list has nothing to sort.
  SortAsGradeList(*grades);
  Json json;
  json["grades"] = *grades;
  return {200, Dump(json)};
}

ApiAnswer HandheldApi::Allocate(std::string_view body) {
  std::string error;
  const std::optional<AllocateOrder> order = ReadAllocateBody(body, error);
  if (!order) return ErrorAnswer(400, error);

  const device::DeviceSettings settings = stock_.Settings();
  // A copy, so the body's parameters hold for this request alone and the stored ones stay as they
  // were.
  AllocationParams params = settings.params;
  // As the parameter dialog reads its list back: a text that does not
  // convert leaves its parameter as it was.
  for (const auto& [index, text] : order->params) ParseParam(params, index, text);

  const InputDefaults& defaults = settings.inputDefaults;
  CutRequest request = ClearedRequest(defaults);
  // The default allowance becomes text here because it goes through the same field conversion as a
  // typed one.
  const std::string allowance =
      order->allowance.value_or(ui::FormatReal(defaults.machiningAllowance));
  const ProductTexts texts{order->grade,
                           order->thickness,
                           order->width,
                           order->length,
                           allowance,
                           order->quantity,
                           order->rotation.value_or(defaults.rotation),
                           order->division.value_or(defaults.equalDivision)};
  // Holds two entries at most: one from the field conversion and one from the request check. Only
  // the first kind names a field.
  Json refusals = Json::array();
  if (std::optional<FieldRefusal> refusal =
          SaveProductFields(HandheldProductInput(), texts, request)) {
    refusals.push_back({{"field", FieldName(refusal->field)}, {"message", refusal->message}});
  }
  // The dialog's own checks run on what the save left, as the handheld's do.
  if (std::optional<std::string> check =
          CheckProductRequest(request, ComputeDimensionBounds(params))) {
    refusals.push_back({{"message", *check}});
  }
  if (!refusals.empty()) {
    // The columns and cells are left out here, as there was no run to show.
    return {200, R"({"result":null,"refusals":)" + Dump(refusals) + R"(,"messages":[]})"};
  }

  const std::optional<ServedRun> run = stock_.Run(request, params);
  if (!run) return ErrorAnswer(503, "the device has not been set up");
  Json messages = Json::array();
  for (const ShownMessage& message : run->messages) {
    messages.push_back({{"icon", message.icon == MessageIcon::Error ? "error" : "warning"},
                        {"text", message.text}});
  }
  // Built by the first call that gets this far and reused after that; the language makes this
  // initialization happen once even with calls on several threads.
  static const std::string columns = [] {
    Json titles = Json::array();
    for (const ResultColumnInfo& column : HandheldResultColumns()) titles.push_back(column.title);
    return Dump(titles);
  }();
  // The result is the command line's line itself, byte for byte; the answer
  // is written once into one text.
  const std::string shown = Dump(messages);
  ApiAnswer answer{200, {}};
  std::string& text = answer.body;
  // The 64 spare bytes cover the fixed pieces appended below, 57 characters in all, so the text is
  // not reallocated while it grows. A longer or added key needs a larger reserve.
  text.reserve(run->resultJson.size() + run->cellsJson.size() + shown.size() + columns.size() + 64);
  text += R"({"result":)";
  // Both run texts are inserted as they are, without parsing or escaping, so each must already be
  // complete JSON.
  text += run->resultJson;
  text += R"(,"refusals":[],"messages":)";
  text += shown;
  text += R"(,"columns":)";
  text += columns;
  text += R"(,"cells":)";
  text += run->cellsJson;
  text += '}';
  return answer;
}

ApiAnswer HandheldApi::Products(std::string_view code) {
  // The limit counts bytes, not characters: a code of 100 kanji takes 300 bytes in UTF-8 and is
  // refused. An absent code parameter arrives empty and gets the same 400.
  if (code.empty() || code.size() > 256 || !text::IsValidUtf8(code)) {
    return ErrorAnswer(400, "give the product code as ?code=CODE (UTF-8)");
  }
  const std::optional<std::vector<FoundRecord>> records = stock_.FindProduct(code);
  if (!records) return ErrorAnswer(503, "the device has not been set up");
  // A code without records gives an empty array with status 200; 503 is kept for a stock that
  // returns no list at all.
  Json found = Json::array();
  for (const FoundRecord& record : *records) {
    found.push_back({{"grade", record.grade},
                     {"productCode", record.productCode},
                     {"shape", record.shape},
                     {"thickness", Shortest(record.thickness)},
                     {"width", Shortest(record.width)}});
  }
  Json json;
  json["code"] = std::string(code);
  json["records"] = std::move(found);
  return {200, Dump(json)};
}

ApiAnswer HandheldApi::Device() {
  // Read once, so the parameters, defaults and bounds in one answer all come from the same
  // settings.
  const device::DeviceSettings settings = stock_.Settings();
  Json json;
  json["source"] = stock_.Kind();
  const auto writtenAt = stock_.WrittenAt();
  // The time is in UTC, or null when the stock gives none.
  json["writtenAt"] = writtenAt ? Json(IsoTime(*writtenAt)) : Json(nullptr);
  Json params = Json::array();
  for (std::size_t i = 0; i < kParamCount; ++i) {
    const ParamInfo& info = ParamTable()[i];
    // The value is a number to calculate with, while the text is the formatted form to display.
    params.push_back({{"name", info.name},
                      {"label", info.label},
                      {"unit", info.unit},
                      {"type", info.type == ParamType::Integer ? "integer" : "real"},
                      {"value", NumberOf(info, ParamValue(settings.params, i))},
                      {"text", FormatParam(settings.params, i)}});
  }
  json["params"] = std::move(params);
  const InputDefaults& defaults = settings.inputDefaults;
  json["inputDefaults"] = {{"allowance", Shortest(defaults.machiningAllowance)},
                           {"allowanceText", ui::FormatReal(defaults.machiningAllowance)},
                           {"rotation", defaults.rotation},
                           {"division", defaults.equalDivision}};
  // These bounds follow the stored parameters; an allocation that overrides some may be checked
  // against others.
  const DimensionBounds bounds = ComputeDimensionBounds(settings.params);
  json["bounds"] = {{"lower", Shortest(bounds.lower)}, {"upper", Shortest(bounds.upper)}};
  return {200, Dump(json)};
}

}  // namespace vantrel::cli
