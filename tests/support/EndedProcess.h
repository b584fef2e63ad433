#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::test {

// The id of a process that has just ended: what a file left by a killed
// writer names.
inline pid_t EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace vantrel::test
