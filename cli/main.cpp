#include <iostream>
#include <string>
#include <vector>

#include "cli/Program.h"

int main(int argc, char** argv) {
  // The arguments after the program name.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return vantrel::cli::RunProgram(args, std::cout, std::cerr);
}
