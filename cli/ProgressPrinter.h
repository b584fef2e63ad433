#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "master/setup/SetupProgress.h"

namespace vantrel::cli {

// The setup's progress list printed while the setup runs: each line goes to
// `out` as soon as it is final, and the reason of a failed step goes to `err`
// right after its line. A line is final once the setup works on a line below
// it (a step's details go above its line, so that line waits for its result);
// Finish prints the rest when the run has ended.
class ProgressPrinter : public SetupProgress {
 public:
  ProgressPrinter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  void Clear() override;
  void InsertAt(std::size_t index, std::string_view text) override;
  void ReplaceAt(std::size_t index, std::string_view text) override;
  void FailureReason(std::size_t index, std::string_view reason) override;

  void Finish() { PrintBefore(lines_.Lines().size()); }

 private:
  void PrintBefore(std::size_t index);

  std::ostream& out_;
  std::ostream& err_;
  ProgressLines lines_;
  std::size_t printed_ = 0;
  std::map<std::size_t, std::string> reasons_;  // by line, until it is printed
};

}  // namespace vantrel::cli
