/*
 * Rewords the command line parser's errors as short sentences. OptionErrorText picks the wording
 * by the type of the error and falls back to the parser's own text when its pattern is not found.
 * For arguments nobody took, it works out which command was chosen and looks among that command's
 * options, or among the subcommands, for the word nearest to the one typed.
 */
#include "cli/OptionErrors.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <numeric>

namespace vantrel::cli {
namespace {

// Counts the single-byte insertions, deletions and replacements that turn `a` into `b`, keeping
// one row of the usual table. After round i, row[j] is the distance from the first i bytes of `a`
// to the first j bytes of `b`; "--grad" to "--grade" gives 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is the next column's diagonal, so it is saved before being overwritten.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The subcommand the command line chose, or the program itself.
const CLI::App& ChosenCommand(const CLI::App& program) {
  // With an empty filter CLI11 returns the subcommands whether parsed or not, hence the test in
  // the loop.
  for (const CLI::App* subcommand : program.get_subcommands({})) {
    if (subcommand->parsed()) return *subcommand;
  }
  return program;
}

std::vector<std::string> OptionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options({})) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

std::vector<std::string> SubcommandNames(const CLI::App& program) {
  std::vector<std::string> names;
  for (const CLI::App* subcommand : program.get_subcommands({})) {
    names.push_back(subcommand->get_name());
  }
  return names;
}

// Starts with a blank, so that it can be appended as it is; empty when no known word is near
// enough.
std::string Suggestion(std::string_view word, const std::vector<std::string>& known) {
  const std::string nearest = NearestWord(word, known);
  return nearest.empty() ? std::string() : " (did you mean " + nearest + "?)";
}

std::string UnexpectedText(const CLI::App& program) {
  const CLI::App& command = ChosenCommand(program);
  const std::vector<std::string> extras = program.remaining(true);
  // An unknown option is looked for first, because its value may be left over too and would be the
  // less helpful thing to name.
  const auto option = std::find_if(extras.begin(), extras.end(),
                                   [](const std::string& arg) { return arg.starts_with("-"); });
  if (option != extras.end()) {
    // "--grad=5" is cut to "--grad", so that the value does not add to the distance; without '='
    // the whole argument stays.
    const std::string name = option->substr(0, option->find('='));
    return "unknown option " + name + Suggestion(name, OptionNames(command));
  }
  if (extras.empty()) return {};
  // The same address means that no subcommand was chosen, so the stray word was probably meant as
  // one.
  if (&command == &program)
    return "unknown subcommand " + extras.front() +
           Suggestion(extras.front(), SubcommandNames(program));
  return "unexpected argument " + extras.front();
}

}  // namespace

std::string NearestWord(std::string_view word, const std::vector<std::string>& known) {
  std::string nearest;
  // The strict comparison below allows a distance of 2 for words up to 8 bytes and a third of the
  // length beyond: 3 for 9 to 11 bytes. Of equally near words the first in `known` wins.
  std::size_t best = std::max<std::size_t>(2, word.size() / 3) + 1;
  for (const std::string& candidate : known) {
    const std::size_t distance = EditDistance(word, candidate);
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

std::string OptionErrorText(const CLI::ParseError& error, const CLI::App& program) {
  const std::string what = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    if (std::string text = UnexpectedText(program); !text.empty()) return text;
  }
  // "--grade: At Most 1 required but received 2"
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    const std::size_t colon = what.find(": At Most 1 required");
    if (colon != std::string::npos) return what.substr(0, colon) + " may be given only once";
  }
  // "--top: must be at least 1", as the checks of the options word it.
  if (dynamic_cast<const CLI::ValidationError*>(&error)) {
    const std::size_t colon = what.find(": must ");
    // Only the colon is dropped: "--top: must be at least 1" becomes "--top must be at least 1".
    if (colon != std::string::npos) return what.substr(0, colon) + what.substr(colon + 1);
  }
  return what;
}

}  // namespace vantrel::cli
