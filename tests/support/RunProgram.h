#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace vantrel::test {

// Starts a built program with `args`, stdin empty, its standard output into
// the file `outPath` and its standard error into `errPath`, or merged into
// the output when `errPath` is empty, so that the order of the two shows.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& outPath, const std::string& errPath = {}) {
  std::vector<std::string> argvStrings{program};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argvStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (errPath.empty()) {
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  return pid;
}

// Waits for a started program to end: its exit status, or -1 when it did not
// exit normally.
inline int WaitForProgram(pid_t pid) {
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

struct ProgramRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs a built program with `args`, stdin empty, and collects its output.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
  const TempDir dir;
  const std::string outPath = (dir / "stdout").string();
  const std::string errPath = (dir / "stderr").string();
  ProgramRun run;
  run.status = WaitForProgram(StartProgram(program, args, outPath, errPath));
  run.out = TempDir::Read(outPath);
  run.err = TempDir::Read(errPath);
  return run;
}

}  // namespace vantrel::test
