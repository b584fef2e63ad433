#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "allocation/ProductInput.h"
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

// A field's name as the options, the batch file's header and the web
// handheld's requests call it ("grade", "thickness", ..., "length").
std::string_view FieldName(ProductField field);

// A request that may run, or the one-line reason why not.
struct CheckedRequest {
  std::optional<CutRequest> request;
  std::string problem;
};

// Reads and checks a typed request as the desktop's product input does: the
// grade is converted to CP932 (the master's encoding) and the choices must be
// 0 or 1; then the fields are saved in the desktop's order with its
// conversions, ranges and messages (an empty dimension or quantity counts as
// 0), and the first refusal is the problem, prefixed with the field's name
// ("thickness: 数字を入力してください。"). A request whose fields pass meets
// the dialog's own checks against `bounds`, whose messages name their field.
CheckedRequest ReadRequest(const RequestTexts& texts, const DimensionBounds& bounds);

}  // namespace vantrel::cli
