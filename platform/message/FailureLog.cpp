#include "platform/message/FailureLog.h"

#include <errno.h>
#include <cstdio>
#include <string>

namespace vantrel {

void LogFailure(std::string_view reason) {
  // One write per line, so that lines of two threads never mix.
  const std::string line =
      std::string(program_invocation_short_name) + ": " + std::string(reason) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace vantrel
