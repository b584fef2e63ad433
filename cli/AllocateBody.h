#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/CutRequest.h"

namespace vantrel::cli {

// The body of an allocation request, as the web handheld sends it: the
// product input's texts as the worker typed them, and parameters by name.
struct AllocateOrder {
  std::string grade;  // UTF-8
  std::string thickness;
  std::string width;
  std::string length;
  std::optional<std::string> allowance;  // none: the input defaults' allowance
  std::string quantity;
  std::optional<std::int32_t> rotation;  // none: the input defaults' choice
  std::optional<std::int32_t> division;
  // Parameter index and its text, read as the parameter dialog reads it.
  std::vector<std::pair<std::size_t, std::string>> params;
};

// The most bytes an allocation request's body may hold.
inline constexpr std::size_t kMaxRequestBody = 16 * 1024;

// Reads a JSON object {"grade": "SS400", "thickness": "20", "width", "length",
// "allowance", "quantity", "rotation": 0|1, "division": 0|1, "params":
// {"kerf": "2.0", ...}}. Field values are texts or numbers (a number stands for
// its shortest text). A missing field is as the handheld's product input
// starts: dimensions and quantity empty, the allowance and the choices of the
// input defaults. Anything else — no JSON, not
// an object, an unknown key, a value of another kind, an unknown parameter,
// nesting deeper than the form has, a body over kMaxRequestBody — is refused:
// nullopt with `error` set to one line for the client.
std::optional<AllocateOrder> ReadAllocateBody(std::string_view body, std::string& error);

}  // namespace vantrel::cli
