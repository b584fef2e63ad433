#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/CutRequest.h"

namespace vantrel::cli {

// A request as typed: on the command line or in a line of a batch file.
struct RequestTexts {
  std::string_view grade;
  bool gradeIsCp932 = false;  // the grade's bytes are CP932 already (a Shift-JIS batch file)
  std::string_view thickness;
  std::string_view width;
  std::string_view length;
  std::string_view allowance;
  std::string_view quantity;
  std::string_view rotation;  // "0" allowed, "1" not allowed
  std::string_view division;  // "0" allowed, "1" not allowed
};

// A request that may run, or the one-line reason why not.
struct CheckedRequest {
  std::optional<CutRequest> request;
  std::string problem;
};

// Reads and checks a typed request: the grade is converted to CP932 (the
// master's encoding), the numbers must be complete numbers, and then
// CheckRequest decides.
CheckedRequest ReadRequest(const RequestTexts& texts, const DimensionBounds& bounds);

// Checks a request (grade in CP932) as the desktop's product input dialog does,
// and returns the message of the first failing check, or nullopt when the
// request may run. First the field checks in field order (grade length, the
// three dimensions, allowance, quantity), then the dialog's own checks (grade
// chosen, the dimensions within `bounds`, quantity).
std::optional<std::string> CheckRequest(const CutRequest& request, const DimensionBounds& bounds);

}  // namespace vantrel::cli
