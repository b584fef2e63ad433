// Option errors read as sentences a person acts on: the rule a value breaks,
// the option or subcommand that was probably meant, the option given twice.
#include "cli/OptionErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunCli.h"

namespace vantrel::cli::test {
namespace {

// One missing letter or two swapped ones still lead to the known option, as "--tpo" does to
// "--top". An empty result means that nothing is near enough to suggest, which also holds for an
// empty word.
TEST(OptionErrors, NearestWordOnlyWhenNearEnough) {
  const std::vector<std::string> known = {"--master", "--format", "--thickness", "--top"};
  EXPECT_EQ(NearestWord("--mastr", known), "--master");
  EXPECT_EQ(NearestWord("--thikness", known), "--thickness");
  EXPECT_EQ(NearestWord("--tpo", known), "--top");
  EXPECT_EQ(NearestWord("--colour", known), "");
  EXPECT_EQ(NearestWord("", known), "");
}

TEST(OptionErrorsEndToEnd, EachErrorIsOneSentence) {
  const std::string master = DataFile("master.csv");
  const std::vector<std::string> request = {"--master",    master, "--grade", "SS400",
                                            "--thickness", "20",   "--width", "100",
                                            "--length",    "200"};
  // Puts the extra arguments after a request that is complete and valid by itself, so they are the
  // only cause of the error. This is also how the last case gets its second --grade.
  const auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"allocate"};
    args.insert(args.end(), request.begin(), request.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  // Each err holds only the middle of the message; the program's prefix and the pointer to --help
  // are added in the loop. For "--quantty=2" the message names the option without its value.
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"a count below one", with({"--top", "0"}), "--top must be at least 1"},
      {"no count", with({"--top", "many"}), "--top must be a whole number"},
      {"a misspelt option", with({"--formt", "csv"}),
       "unknown option --formt (did you mean --format?)"},
      {"a misspelt option with its value", with({"--quantty=2"}),
       "unknown option --quantty (did you mean --quantity?)"},
      {"a misspelt subcommand", {"chek", master}, "unknown subcommand chek (did you mean check?)"},
      {"an unknown subcommand", {"frobnicate"}, "unknown subcommand frobnicate"},
      {"an option given twice", with({"--grade", "S45C"}), "--grade may be given only once"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    // Comparing the whole of standard error makes sure that one mistake gives one line, with no
    // usage text or second error after it.
    EXPECT_EQ(run.err, "vantrel-cli: " + c.err + " (see --help)\n") << c.what;
  }
}

TEST(OptionErrorsEndToEnd, SetupHelpLeavesTheDeviceRootToTheEnvironment) {
  const CliRun run = RunCli({"setup", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--device-root DIR "), std::string::npos) << run.out;
  // The help must not mark the option as required, since a user who sets the root through the
  // environment may leave it out.
  EXPECT_EQ(run.out.find("DIR REQUIRED"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(Shift-JIS or UTF-8)"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vantrel::cli::test
