#pragma once

#include <cstdio>
#include <cstdlib>

namespace vantrel::fuzz {

// A promise of the code under test; a broken one stops the fuzzer with the
// input that broke it.
inline void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace vantrel::fuzz
