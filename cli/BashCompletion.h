#pragma once

#include <map>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vantrel::cli {

// The words offered for an option's value that its declaration does not show,
// by the option's long name (e.g. "--param" -> the parameter names).
using ValueWords = std::map<std::string, std::vector<std::string>>;

// A bash completion script for `program`, read from its declared subcommands
// and options, so that it offers exactly what the parser accepts. Values:
// FILE and DIR (option text or positional name) complete paths, a set check
// its members, and `valueWords` the rest; a value word ending in '=' takes no
// space after it. Options of an empty group (hidden) are left out.
std::string BashCompletionScript(CLI::App& program, const ValueWords& valueWords);

}  // namespace vantrel::cli
