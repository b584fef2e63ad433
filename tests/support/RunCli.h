#pragma once

#include <string>
#include <vector>

#include "support/TempDir.h"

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

// A fresh folder for one test's files, removed when the test ends.
using vantrel::test::TempDir;

}  // namespace vantrel::cli::test
