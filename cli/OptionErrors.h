#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace vantrel::cli {

// The word of `known` nearest to a misspelt `word`, or empty when none is
// near enough to be what was meant.
std::string NearestWord(std::string_view word, const std::vector<std::string>& known);

// A parse error of the command line as one sentence: an unknown option or
// subcommand with the nearest one it may have meant, an option given more
// than once by its name, a value out of its range as the rule it breaks
// ("--top must be at least 1"); any other error as the parser says it.
std::string OptionErrorText(const CLI::ParseError& error, const CLI::App& program);

}  // namespace vantrel::cli
