// The master and the batch file from standard input ("-"), a shell's pipe, a
// process substitution and a named pipe that a script writes to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/RunCli.h"
#include "support/RunProgram.h"

namespace vantrel::cli::test {
namespace {

const std::string kOrders = "grade,thickness,width,length\nSS400,20,100,200\nSS400,20,500,200\n";

// Runs a shell command line with "CLI" standing for the built program.
CliRun RunShell(const std::string& shell, std::string command) {
  for (std::size_t at = 0; (at = command.find("CLI", at)) != std::string::npos;)
    command.replace(at, 3, VANTREL_CLI_PATH);
  // The command is one argument after -c, which leaves redirections, pipes and substitutions to
  // the shell.
  const vantrel::test::ProgramRun run = vantrel::test::RunProgram(shell, {"-c", command});
  return {run.status, run.out, run.err};
}

TEST(StreamInputEndToEnd, TheMasterAndTheOrdersComeFromStandardInputAndPipes) {
  const TempDir temp;
  const std::string orders = (temp / "orders.csv").string();
  TempDir::WriteFile(orders, kOrders);
  const std::string master = DataFile("master.csv");
  // The run on plain files is the yardstick: each way of feeding the same data must give the same
  // status and the same output.
  const CliRun direct = RunCli({"allocate", "--master", master, "--requests", orders});
  ASSERT_EQ(direct.status, 1) << direct.err;

  // The shell is chosen per case because <( ) is a bash feature that a plain POSIX sh need not
  // know.
  const struct {
    const char* what;
    const char* shell;
    std::string command;
  } cases[] = {
      {"orders on standard input", "/bin/sh",
       "CLI allocate --master " + master + " --requests - < " + orders},
      {"the master through a pipe", "/bin/sh",
       "cat " + master + " | CLI allocate --master - --requests " + orders},
      {"both through process substitutions", "/bin/bash",
       "CLI allocate --master <(cat " + master + ") --requests <(cat " + orders + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun run = RunShell(c.shell, c.command);
    EXPECT_EQ(run.status, direct.status) << run.err;
    EXPECT_EQ(run.out, direct.out);
  }
  // The names in messages: "standard input" for "-".
  const CliRun named = RunShell(
      "/bin/sh", "CLI allocate --master " + master + " --requests - --format json < " + orders);
  // An empty error output shows that reading from "-" adds no remark of its own for this file.
  EXPECT_EQ(named.err, "");
  const CliRun refused = RunShell(
      "/bin/sh", "printf 'grade,width\\n' | CLI allocate --master " + master + " --requests -");
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.err.starts_with("standard input:1: the header lacks the column thickness"))
      << refused.err;
}

TEST(StreamInputEndToEnd, CheckAndSetupReadTheMasterFromStandardInput) {
  // The octal escapes are the UTF-8 byte order mark EF BB BF. Their backslashes are doubled so
  // that they reach the shell's printf, which turns them into bytes. Both records use the code A,
  // and that duplicate is what makes check end with status 1.
  const CliRun check =
      RunShell("/bin/sh",
               "printf '\\357\\273\\277code,grade,shape,thickness,width\\r\\nA,SS400,3,1,1\\r\\n"
               "A,S45C,3,1,1\\r\\n' | CLI check -");
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "商品コード A が複数存在します。\n");
  // The remarks on how the input was read go to the error output, so standard output holds the
  // findings alone.
  EXPECT_EQ(check.err,
            "standard input: read as a spreadsheet's CSV (a header row or quoted fields)\n"
            "standard input: read as UTF-8 and converted to Shift-JIS (CP932)\n");

  const TempDir temp;
  const std::string root = (temp / "device").string();
  // The root must exist before setup can fill it.
  ASSERT_EQ(RunCli({"device", "init", root}).status, 0);
  const CliRun setup = RunShell("/bin/sh", "CLI setup --master - --device-root " + root + " < " +
                                               DataFile("device-master.csv"));
  EXPECT_EQ(setup.status, 0) << setup.err;
  EXPECT_NE(setup.out.find("セットアップ完了."), std::string::npos) << setup.out;
}

TEST(StreamInputEndToEnd, ANamedPipeIsReadAsTheScriptWritesIt) {
  const TempDir temp;
  const std::string pipe = (temp / "orders.csv").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A thread is needed because opening a pipe for writing blocks until a reader opens it, while
  // RunCli keeps this thread busy until the program has ended.
  std::thread writer([&] {
    const int fd = ::open(pipe.c_str(), O_WRONLY);  // waits for the program to open it
    if (fd < 0) return;
    (void)!::write(fd, kOrders.data(), kOrders.size());
    ::close(fd);
  });
  const CliRun run = RunCli(
      {"allocate", "--master", DataFile("master.csv"), "--requests", pipe, "--format", "json"});
  // Joined before any check, since destroying a thread that is still joinable ends the process;
  // the lambda also refers to the local `pipe`.
  writer.join();
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("{\"line\":3,"), std::string::npos) << run.out;
}

TEST(StreamInputEndToEnd, StandardInputServesOneInputOnly) {
  // Standard input can be consumed only once, so two inputs can't share it; the command is refused
  // with status 2.
  const CliRun run = RunCli({"allocate", "--master", "-", "--requests", "-"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "vantrel-cli: allocate: --master and --requests cannot both read standard input\n");
}

}  // namespace
}  // namespace vantrel::cli::test
