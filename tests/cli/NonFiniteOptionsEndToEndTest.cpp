// Every number the command line reads refuses NaN and the infinities with the
// option's own message: a comparison with NaN is false, so a range check
// alone would let it through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunCli.h"

namespace vantrel::cli::test {
namespace {

// The cases cover options of several subcommands, and each must end with status 2, no output and a
// message naming the option or parameter at fault. The messages are searched for as part of
// standard error, so some cases give only the telling part.
TEST(NonFiniteOptions, AreRefusedWithTheOptionsMessage) {
  const TempDir temp;
  const std::string root = (temp.Path() / "device").string();
  const std::string master = DataFile("master.csv");
  const std::vector<std::string> request = {"allocate", "--master", master, "--grade", "SS400"};
  // Fills in 20 for each of the three sizes that the case does not give itself, so the number
  // under test is the only thing wrong and no size is given twice. For {"--length", "inf"} the
  // result has --thickness 20, --width 20 and then --length inf.
  const auto allocate = [&](std::vector<std::string> numbers) {
    std::vector<std::string> args = request;
    for (const char* option : {"--thickness", "--width", "--length"}) {
      if (std::find(numbers.begin(), numbers.end(), option) == numbers.end()) {
        args.push_back(option);
        args.push_back("20");
      }
    }
    args.insert(args.end(), numbers.begin(), numbers.end());
    return args;
  };
  // The value 1e39 is finite as written but lies above the largest float, about 3.4e38, so as a
  // float it would become infinity; it is refused like the others.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"setup", "--wait", "nan", "--master", master, "--device-root", root},
       "vantrel-cli: --wait: Value nan not in range 0.000000 to 86400.000000"},
      {{"setup", "--wait", "-NaN", "--master", master, "--device-root", root},
       "vantrel-cli: --wait: Value -NaN not in range"},
      {{"setup", "--wait", "inf", "--master", master, "--device-root", root},
       "vantrel-cli: --wait: Value inf not in range"},
      {{"device", "init", root, "--arch", "nan"}, "vantrel-cli: --arch: Value nan not in range"},
      {allocate({"--param", "kerf=nan"}), "parameter 'kerf': 'nan' is not a decimal number"},
      {allocate({"--param", "kerf=-inf"}), "parameter 'kerf': '-inf' is not a decimal number"},
      {allocate({"--param", "kerf=1e39"}), "parameter 'kerf': '1e39' is not a decimal number"},
      {allocate({"--thickness", "nan"}), "vantrel-cli: thickness: 数字を入力してください。"},
      {allocate({"--length", "inf"}), "vantrel-cli: length: 数字を入力してください。"},
      {allocate({"--allowance", "nan"}), "vantrel-cli: allowance: 数字を入力してください。"},
      {allocate({"--top", "nan"}), "--top"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[2]);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Several cases name this folder as the device root, and all of them must be refused before
  // anything is created there.
  EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace vantrel::cli::test
