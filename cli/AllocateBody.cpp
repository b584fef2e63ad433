/*
 * Turns the text of an allocation request into an AllocateOrder, or refuses it with one line of
 * error. ReadAllocateBody tests size and nesting on the raw bytes before it parses, then walks the
 * object's keys and hands the values to FieldText, ChoiceOf or ReadParams. Numbers become text on
 * the way, but whether a dimension or parameter text is usable is not judged here. The first
 * problem ends the reading and the half-filled order is dropped.
 */
#include "cli/AllocateBody.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/AllocationParams.h"

namespace vantrel::cli {
namespace {

using Json = nlohmann::json;

// The body's deepest nesting, counted outside strings, so that a body of
// brackets is refused before a parser builds it.
std::size_t NestingDepth(std::string_view body) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  // Brackets inside a string do not count, and an escaped quote does not end the string:
  // {"grade":"[[\"["} has depth 1.
  for (const char c : body) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // Objects and arrays share one counter: {"params":{"kerf":[1]}} reaches 3, over the limit of
      // 2 in ReadAllocateBody.
      deepest = std::max(deepest, ++depth);
    } else if ((c == '}' || c == ']') && depth > 0) {
      // Reached only above depth 0, because the unsigned counter would wrap on a stray closing
      // bracket.
      --depth;
    }
  }
  return deepest;
}

// A field's value as the text the worker would have typed.
std::optional<std::string> FieldText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
    // The unsigned branch keeps values above the signed 64-bit maximum from turning negative.
    return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                      : std::to_string(value.get<std::int64_t>());
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    char digits[64];
    // Without a precision, to_chars writes the shortest text that reads back the same: 2.50 gives
    // "2.5" and 20.0 gives "20". It adds no terminating zero, so `end` bounds the string.
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return std::string(digits, end);
  }
  return std::nullopt;
}

std::optional<std::int32_t> ChoiceOf(const Json& value) {
  const std::optional<std::string> text = FieldText(value);
  // Going through FieldText accepts 1, "1" and 1.0 alike; true has no text and matches neither
  // choice.
  if (text == "0") return Choice::Allowed;
  if (text == "1") return Choice::NotAllowed;
  return std::nullopt;
}

bool ReadParams(const Json& params, AllocateOrder& order, std::string& error) {
  if (!params.is_object()) {
    error = "\"params\" must be an object of parameter names";
    return false;
  }
  for (const auto& [name, value] : params.items()) {
    const std::optional<std::size_t> index = FindParam(name);
    if (!index) {
      error = "unknown parameter \"" + name + "\"";
      return false;
    }
    std::optional<std::string> text = FieldText(value);
    if (!text) {
      error = "parameter \"" + name + "\" must be a text or a number";
      return false;
    }
    order.params.emplace_back(*index, std::move(*text));
  }
  return true;
}

}  // namespace

std::optional<AllocateOrder> ReadAllocateBody(std::string_view body, std::string& error) {
  if (body.size() > kMaxRequestBody) {
    error = "the request body is too large";
    return std::nullopt;
  }
  // An object holding the parameters' object is as deep as the form goes.
  if (NestingDepth(body) > 2) {
    error = "the request is nested too deeply";
    return std::nullopt;
  }
  // The last argument turns exceptions off: malformed JSON comes back as a discarded value, tested
  // next.
  const Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "the request body must be a JSON object";
    return std::nullopt;
  }
  AllocateOrder order;
  std::string allowance;
  // Runs parallel to kTextNames, so both must keep the same order, with grade at index 0. The
  // allowance goes through a local string because order.allowance stays empty until the key is
  // seen.
  std::string* const texts[] = {&order.grade,  &order.thickness, &order.width,
                                &order.length, &allowance,       &order.quantity};
  constexpr const char* kTextNames[] = {"grade",  "thickness", "width",
                                        "length", "allowance", "quantity"};
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (std::size_t i = 0; i < std::size(kTextNames); ++i) {
      if (key != kTextNames[i]) continue;
      known = true;
      // A grade is chosen from a list: it is always a text.
      std::optional<std::string> text =
          i == 0 && !value.is_string() ? std::nullopt : FieldText(value);
      if (!text) {
        error = "\"" + key + "\" must be a " + (i == 0 ? "text" : "text or a number");
        return std::nullopt;
      }
      *texts[i] = std::move(*text);
      if (texts[i] == &allowance) order.allowance = allowance;
    }
    if (known) continue;
    if (key == "rotation" || key == "division") {
      const std::optional<std::int32_t> choice = ChoiceOf(value);
      if (!choice) {
        error = "\"" + key + "\" must be 0 (allowed) or 1 (not allowed)";
        return std::nullopt;
      }
      (key == "rotation" ? order.rotation : order.division) = *choice;
    } else if (key == "params") {
      if (!ReadParams(value, order, error)) return std::nullopt;
    } else {
      error = "unknown field \"" + key + "\"";
      return std::nullopt;
    }
  }
  return order;
}

}  // namespace vantrel::cli
