#include "support/RunCli.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/RunProgram.h"

namespace vantrel::cli::test {

CliRun RunCli(const std::vector<std::string>& args) {
  const vantrel::test::ProgramRun run = vantrel::test::RunProgram(VANTREL_CLI_PATH, args);
  return {run.status, run.out, run.err};
}

std::string DataFile(const std::string& name) { return std::string(VANTREL_CLI_DATA) + "/" + name; }

std::string MakeTempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "vantrel-cli-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace vantrel::cli::test
