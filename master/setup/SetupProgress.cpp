/*
 * Turns a run's steps into line insertions and replacements at one moving index. Begin inserts the
 * step's line, Detail keeps the index on it, and End rewrites it with the outcome. Advance must
 * come before the next Begin, whose line would otherwise land above the finished one.
 */
#include "master/setup/SetupProgress.h"

#include <algorithm>

#include "platform/link/DeviceLink.h"

namespace vantrel {

void ProgressLines::InsertAt(std::size_t index, std::string_view text) {
  lines_.emplace(lines_.begin() + static_cast<std::ptrdiff_t>(std::min(index, lines_.size())),
                 text);
}

void ProgressLines::ReplaceAt(std::size_t index, std::string_view text) {
  if (index < lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
  InsertAt(index, text);
}

void ProgressLines::FailureReason(std::size_t index, std::string_view reason) {
  reasons_.emplace_back(index, reason);
}

void ProgressCursor::Begin(std::string_view progress) {
  progress_ = progress;
  reason_.clear();
  // An earlier step's failures must not pass for this one's.
  if (link_) link_->ForgetFailures();
  list_.InsertAt(current_, progress_);
}

bool ProgressCursor::End(bool succeeded) {
  list_.ReplaceAt(current_, progress_ + (succeeded ? "成功." : "失敗."));
  if (!succeeded) GiveReason();
  return succeeded;
}

void ProgressCursor::GiveReason() {
  std::string reason = reason_;
  if (reason.empty() && link_) reason = link_->FailureReason();
  // A failure before the step began that the step then ran into (a store
  // that could not be opened) is still the link's latest word.
  if (reason.empty() && link_ && link_->LastError() != 0) reason = link_->LastErrorMessage();
  if (!reason.empty()) list_.FailureReason(current_, reason);
}

void ProgressCursor::Replace(std::string_view text) { list_.ReplaceAt(current_, text); }

void ProgressCursor::Detail(std::string_view text) {
  list_.InsertAt(current_, text);
  // A detail inserted at 2 pushes the step's line to 3, so the index follows it; End would
  // otherwise overwrite the detail.
  ++current_;
}

void ProgressCursor::Below(std::string_view text) {
  ++current_;
  list_.InsertAt(current_, text);
}

}  // namespace vantrel
