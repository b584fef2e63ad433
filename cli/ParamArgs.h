#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/AllocationParams.h"

namespace vantrel::cli {

// Applies "NAME=VALUE" settings to the parameters, in order. NAME is a field
// name of the parameter table; VALUE must be wholly a number of the
// parameter's type (reals decimal, integers as "%i" reads them: decimal, 0x
// hexadecimal or leading-0 octal, within 32 bits). Returns the message for the
// first setting refused; the parameters are then partly changed.
std::optional<std::string> ApplyParamArgs(std::span<const std::string> settings,
                                          AllocationParams& params);

// One line per parameter (name, default and unit, dialog label) for the help text.
std::string ParamHelpText();

}  // namespace vantrel::cli
