#pragma once

#include <string>
#include <vector>

namespace vantrel::cli::test {

struct CliRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs the built vantrel-cli with `args` and collects its output.
CliRun RunCli(const std::vector<std::string>& args);

// A fixture file of tests/cli/data.
std::string DataFile(const std::string& name);

// A fresh empty directory for one test's files.
std::string MakeTempDir();

// Writes bytes to a file, replacing it.
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace vantrel::cli::test
