/*
 * Turns the texts of a typed request into a CutRequest or a reason for refusal. ReadRequest goes
 * through grade, rotation and division, then the remaining fields, then the bounds, and stops at
 * the first problem.
 */
#include "cli/RequestCheck.h"

#include "allocation/ProductInput.h"
#include "cli/MessageText.h"
#include "cli/Utf8.h"
#include "platform/text/Cp932.h"

namespace vantrel::cli {

std::string_view FieldName(ProductField field) {
  switch (field) {
    case ProductField::Grade:
      return "grade";
    case ProductField::Thickness:
      return "thickness";
    case ProductField::Width:
      return "width";
    case ProductField::ProductLength:
      return "length";
    case ProductField::Allowance:
      return "allowance";
    case ProductField::Quantity:
      return "quantity";
    case ProductField::Rotation:
      return "rotation";
    case ProductField::Division:
      return "division";
  }
  // Reached only by a value that is none of the fields above.
  return "field";
}

namespace {

bool ReadChoice(std::string_view name, std::string_view text, std::int32_t& choice,
                std::string& problem) {
  // The text is compared as it stands, so "01" or " 1" is refused.
  if (text == "0" || text == "1") {
    choice = text == "0" ? Choice::Allowed : Choice::NotAllowed;
    return true;
  }
  problem =
      std::string(name) + ": '" + ShownText(text) + "' must be 0 (allowed) or 1 (not allowed)";
  return false;
}

bool ReadGrade(const RequestTexts& texts, std::string& grade, std::string& problem) {
  if (texts.gradeIsCp932) {
    // The conversion serves only as a check of the bytes; its result is dropped and the grade is
    // kept as it came.
    if (!text::Cp932ToUtf8(texts.grade)) {
      problem = "grade: the text is not valid Shift-JIS (CP932)";
      return false;
    }
    grade.assign(texts.grade);
    return true;
  }
  // Checked apart from the conversion, so that broken bytes and a character CP932 lacks get
  // different messages.
  if (!IsValidUtf8(texts.grade)) {
    problem = "grade: the text is not valid UTF-8";
    return false;
  }
  std::optional<std::string> cp932 = text::Utf8ToCp932(texts.grade);
  if (!cp932) {
    problem = "grade: \"" + ShownText(texts.grade) +
              "\" has characters that a Shift-JIS (CP932) master cannot hold";
    return false;
  }
  grade = std::move(*cp932);
  return true;
}

}  // namespace

// On return either `request` is set or `problem` says why not. With both a bad grade and a bad
// thickness, only the grade is reported.
CheckedRequest ReadRequest(const RequestTexts& texts, const DimensionBounds& bounds) {
  CheckedRequest result;
  // The helpers write through this reference, so an early return already carries their message.
  std::string& problem = result.problem;
  std::string grade;
  // The grade's place stays empty until ReadGrade has converted it.
  ProductTexts fields{{},           texts.thickness, texts.width,
                      texts.length, texts.allowance, texts.quantity};
  if (!ReadGrade(texts, grade, problem) ||
      !ReadChoice("rotation", texts.rotation, fields.rotation, problem) ||
      !ReadChoice("division", texts.division, fields.division, problem)) {
    return result;
  }
  fields.grade = grade;

  // Filled in a local first, so that a refusal halfway leaves `result.request` empty.
  CutRequest request;
  if (std::optional<FieldRefusal> refusal =
          SaveProductFields(DesktopProductInput(), fields, request)) {
    problem = std::string(FieldName(refusal->field)) + ": " + refusal->message;
    return result;
  }
  if (std::optional<std::string> refusal = CheckProductRequest(request, bounds)) {
    // No field name is put in front, unlike above, since these messages name their field
    // themselves.
    problem = std::move(*refusal);
    return result;
  }
  result.request = std::move(request);
  return result;
}

}  // namespace vantrel::cli
