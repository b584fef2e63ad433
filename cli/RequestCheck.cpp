#include "cli/RequestCheck.h"

#include <cstdio>

#include "cli/Utf8.h"
#include "base/NumberText.h"
#include "platform/text/Cp932.h"

namespace vantrel::cli {

namespace {

// Field ranges of the product input, with the limits as the messages show them.
constexpr std::size_t kGradeBytes = 16;
constexpr float kDimensionMin = 0.0f;
constexpr float kDimensionMax = 9999.9f;
constexpr float kAllowanceMin = -99.9f;
constexpr float kAllowanceMax = 99.9f;
constexpr std::int32_t kQuantityMin = 1;
constexpr std::int32_t kQuantityMax = 999;

bool Outside(float value, float min, float max) { return !(value >= min && value <= max); }

std::string BoundsMessage(const char* field, const DimensionBounds& bounds) {
  char text[160];
  std::snprintf(text, sizeof text, "%sは %3.1f 以上 %3.1f 以下の数値を入力してください", field,
                static_cast<double>(bounds.lower), static_cast<double>(bounds.upper));
  return text;
}

std::string Quoted(std::string_view text) { return "'" + ValidUtf8(text) + "'"; }

bool ReadDecimal(std::string_view name, std::string_view text, float& value, std::string& problem) {
  const std::optional<float> parsed = number::ParseDecimal(text);
  if (!parsed) {
    problem = std::string(name) + ": " + Quoted(text) + " is not a decimal number";
    return false;
  }
  value = *parsed;
  return true;
}

bool ReadInteger(std::string_view name, std::string_view text, std::int32_t& value,
                 std::string& problem) {
  const std::optional<std::int32_t> parsed = number::ParseDecimalInteger(text);
  if (!parsed) {
    problem = std::string(name) + ": " + Quoted(text) + " is not a decimal integer";
    return false;
  }
  value = *parsed;
  return true;
}

bool ReadChoice(std::string_view name, std::string_view text, std::int32_t& choice,
                std::string& problem) {
  if (text == "0" || text == "1") {
    choice = text == "0" ? Choice::Allowed : Choice::NotAllowed;
    return true;
  }
  problem = std::string(name) + ": " + Quoted(text) + " must be 0 (allowed) or 1 (not allowed)";
  return false;
}

bool ReadGrade(const RequestTexts& texts, std::string& grade, std::string& problem) {
  if (texts.gradeIsCp932) {
    if (!text::Cp932ToUtf8(texts.grade)) {
      problem = "grade: the text is not valid Shift-JIS (CP932)";
      return false;
    }
    grade.assign(texts.grade);
    return true;
  }
  if (!IsValidUtf8(texts.grade)) {
    problem = "grade: the text is not valid UTF-8";
    return false;
  }
  std::optional<std::string> cp932 = text::Utf8ToCp932(texts.grade);
  if (!cp932) {
    problem = "grade: \"" + std::string(texts.grade) +
              "\" has characters that a Shift-JIS (CP932) master cannot hold";
    return false;
  }
  grade = std::move(*cp932);
  return true;
}

}  // namespace

CheckedRequest ReadRequest(const RequestTexts& texts, const DimensionBounds& bounds) {
  CheckedRequest result;
  CutRequest request;
  std::string& problem = result.problem;
  if (!ReadGrade(texts, request.grade, problem) ||
      !ReadDecimal("thickness", texts.thickness, request.thickness, problem) ||
      !ReadDecimal("width", texts.width, request.width, problem) ||
      !ReadDecimal("length", texts.length, request.productLength, problem) ||
      !ReadDecimal("allowance", texts.allowance, request.machiningAllowance, problem) ||
      !ReadInteger("quantity", texts.quantity, request.quantity, problem) ||
      !ReadChoice("rotation", texts.rotation, request.rotation, problem) ||
      !ReadChoice("division", texts.division, request.equalDivision, problem)) {
    return result;
  }
  if (std::optional<std::string> refusal = CheckRequest(request, bounds)) {
    problem = std::move(*refusal);
    return result;
  }
  result.request = std::move(request);
  return result;
}

std::optional<std::string> CheckRequest(const CutRequest& request, const DimensionBounds& bounds) {
  // The field exchange, in field order.
  if (request.grade.size() > kGradeBytes) return "16 文字以内で入力してください。";
  for (float dimension : {request.thickness, request.width, request.productLength}) {
    if (Outside(dimension, kDimensionMin, kDimensionMax)) {
      return "0 から 9999.9 までの数字を入力してください。";
    }
  }
  if (Outside(request.machiningAllowance, kAllowanceMin, kAllowanceMax)) {
    return "-99.9 から 99.9 までの数字を入力してください。";
  }
  if (request.quantity < kQuantityMin || request.quantity > kQuantityMax) {
    return "1 から 999 までの整数を入力してください。";
  }

  // The dialog's own checks.
  if (request.grade.empty()) return "鋼種を選択してください";
  if (request.thickness < bounds.lower || request.thickness > bounds.upper) {
    return BoundsMessage("厚み", bounds);
  }
  if (request.width < bounds.lower || request.width > bounds.upper) {
    return BoundsMessage("幅", bounds);
  }
  if (request.productLength < bounds.lower || request.productLength > bounds.upper) {
    return BoundsMessage("製品長", bounds);
  }
  if (request.quantity < kQuantityMin || request.quantity > kQuantityMax) {
    return "個数は 1 以上 999 以下の数値を入力してください";
  }
  return std::nullopt;
}

}  // namespace vantrel::cli
