/*
 * Applies --param settings to the allocation parameters and lists those parameters for the help
 * text, both driven by the parameter table. Each setting is split, its name looked up and its
 * value checked against the parameter's type before it is stored. The first refusal ends the loop,
 * so earlier settings stay applied and later ones are not looked at.
 */
#include "cli/ParamArgs.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/NumberText.h"
#include "cli/DisplayWidth.h"
#include "cli/Utf8.h"

namespace vantrel::cli {

namespace {

// Why the value text is not a number of the parameter's type, or nullopt.
std::optional<std::string> ValueProblem(const ParamInfo& info, const std::string& value) {
  if (info.type == ParamType::Real) {
    const std::optional<float> parsed = number::ParseDecimal(value);
    if (!parsed) return "'" + value + "' is not a decimal number";
    // Text can be a proper decimal and still have no finite float value; this gives it a message
    // of its own.
    if (!std::isfinite(*parsed)) return "'" + value + "' is out of range";
    return std::nullopt;
  }
  const std::optional<std::int64_t> parsed = number::ParseIntegerLiteral(value);
  if (!parsed) return "'" + value + "' is not an integer (decimal, 0x hexadecimal or 0 octal)";
  // The literal is parsed in 64 bits, so a value such as 2147483648 is still seen as too large
  // here instead of wrapping.
  if (*parsed < std::numeric_limits<std::int32_t>::min() ||
      *parsed > std::numeric_limits<std::int32_t>::max()) {
    return "'" + value + "' is out of the 32-bit range";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ApplyParamArgs(std::span<const std::string> settings,
                                          AllocationParams& params) {
  for (const std::string& rawSetting : settings) {
    const std::string setting = ValidUtf8(rawSetting);  // for the messages
    // The first "=" separates, so "a=b=c" has the value "b=c", which then fails as a number.
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos) {
      return "--param " + setting + ": expected NAME=VALUE";
    }
    const std::string name = setting.substr(0, equals);
    const std::string value = setting.substr(equals + 1);
    const std::optional<std::size_t> index = FindParam(name);
    if (!index) {
      return "--param " + setting + ": unknown parameter '" + name +
             "' (allocate --help lists them)";
    }
    const ParamInfo& info = ParamTable()[*index];
    // Checking before ParseParam gives the user a precise reason and leaves this parameter
    // unchanged on refusal.
    if (std::optional<std::string> problem = ValueProblem(info, value)) {
      return "--param " + setting + ": parameter '" + name + "': " + *problem;
    }
    if (!ParseParam(params, *index, value)) {
      return "--param " + setting + ": parameter '" + name + "': '" + value + "' cannot be read";
    }
  }
  return std::nullopt;
}

std::string ParamHelpText() {
  // Defaults come from a freshly constructed object, so the help follows any change to them.
  const AllocationParams defaults;
  std::string text;
  for (std::size_t i = 0; i < ParamTable().size(); ++i) {
    const ParamInfo& info = ParamTable()[i];
    std::string value = FormatParam(defaults, i);
    // Leading spaces are dropped because PadLeft aligns the value to its own column.
    value.erase(0, value.find_first_not_of(' '));
    std::string line = "  " + PadRight(info.name, 22) + PadLeft(value, 8) + "  " +
                       PadRight(info.unit, 12) + std::string(info.label);
    text += line + "\n";
  }
  return text;
}

}  // namespace vantrel::cli
