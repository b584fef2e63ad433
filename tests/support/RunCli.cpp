/*
 * Runs the command-line program through the shared process runner, blocking until it ends.
 */
#include "support/RunCli.h"

#include "support/RunProgram.h"

namespace vantrel::cli::test {

CliRun RunCli(const std::vector<std::string>& args) {
  const vantrel::test::ProgramRun run = vantrel::test::RunProgram(VANTREL_CLI_PATH, args);
  return {run.status, run.out, run.err};
}

// Only joins the path; a missing file goes unnoticed here.
std::string DataFile(const std::string& name) { return std::string(VANTREL_CLI_DATA) + "/" + name; }

}  // namespace vantrel::cli::test
