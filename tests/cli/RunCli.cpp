/*
 * Starts the command-line program as a child process, waits for it and hands back its exit status
 * and both outputs. The outputs go to files in a temporary folder and not to pipes, so a child
 * that prints a lot cannot block on a full pipe while the parent waits. Failures to start or wait
 * are thrown as exceptions, which keeps them apart from the exit statuses of the program.
 */
#include "RunCli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// The child gets this environment, so a variable that a test sets before RunCli reaches the
// program.
extern char** environ;

namespace vantrel::cli::test {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args) {
  const std::string dir = MakeTempDir();
  const std::string outPath = dir + "/stdout";
  const std::string errPath = dir + "/stderr";

  std::vector<std::string> argvStrings{VANTREL_CLI_PATH};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  // These pointers lead into argvStrings, which must not change from here until the spawn; the
  // null pointer ends the list as posix_spawn requires.
  std::vector<char*> argv;
  for (std::string& arg : argvStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With an empty standard input, a child that reads it meets the end of file at once.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argvStrings[0]);

  int wstatus = 0;
  // A signal may interrupt the wait before the child has ended, so only that error leads to
  // another try.
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  CliRun run;
  // A child killed by a signal has no exit status; -1 lies outside 0 to 255 and so matches no real
  // one.
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.out = ReadAll(outPath);
  run.err = ReadAll(errPath);
  std::filesystem::remove_all(dir);
  return run;
}

std::string DataFile(const std::string& name) { return std::string(VANTREL_CLI_DATA) + "/" + name; }

// mkdtemp replaces the six X's in place and creates the folder. Removing it is left to the caller.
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
